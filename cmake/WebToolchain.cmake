# The browser build on Debian's emscripten: its own CMake platform file, its compilers from
# /usr/bin, and the game configured for the web backend.
set(CMAKE_C_COMPILER /usr/bin/emcc CACHE FILEPATH "emscripten's C compiler")
set(CMAKE_CXX_COMPILER /usr/bin/em++ CACHE FILEPATH "emscripten's C++ compiler")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CABROLIX_WEB ON CACHE BOOL "Build the browser version" FORCE)
set(CABROLIX_SDL OFF CACHE BOOL "No SDL in the browser" FORCE)
# The drawing code works sixteen bytes or four floats side by side: WebAssembly's vector
# instructions do that in one step, where without them every lane is done on its own. The
# include fills in what its older C++ library lacks.
set(CMAKE_CXX_FLAGS_INIT "-msimd128 -include ${CMAKE_CURRENT_LIST_DIR}/../src/platform/web/compat/bit_cast.h")
