# One static library per game folder, made from every .cpp in it. The game folders
# call each other in both directions (the drive loop calls the cab, the cab calls
# the trips, ...); CMake repeats cyclic static libraries on the link line.
set(CABROLIX_GAME_LIBS cabrolix_shell cabrolix_city cabrolix_render cabrolix_hud
    cabrolix_vehicles cabrolix_trips cabrolix_garage cabrolix_ui cabrolix_sound)

function(cabrolix_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(cabrolix_${name} STATIC ${sources})
  target_include_directories(cabrolix_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(cabrolix_${name} PUBLIC cabrolix_platform ${ARGN})
endfunction()

# Links a program with every game library and one platform backend. The game libraries form
# one link group that the linker rescans until nothing is left unresolved: a chain of calls
# across several folders needs more than one repetition.
function(cabrolix_link_game target backend)
  string(REPLACE ";" "," game_libs "${CABROLIX_GAME_LIBS}")
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${game_libs}>" ${backend})
endfunction()
