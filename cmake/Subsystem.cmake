# One static library per game folder, made from every .cpp in it. The folders are layers, from
# the bottom up in this order; a folder links the layer directly below it and through it all
# the lower ones, so the libraries link in one plain order without a rescanned group.
set(CABROLIX_LAYERS platform core sound render ui trips vehicles city hud garage shell)

# cabrolix_subsystem(name lower-library...): the folder's library, linked with the layers below.
function(cabrolix_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(cabrolix_${name} STATIC ${sources})
  target_include_directories(cabrolix_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(cabrolix_${name} PUBLIC ${ARGN})
endfunction()

# Fails the configuration when a game library links one at or above its own layer: two static
# libraries that need each other would only link with a group, and that is a cycle.
function(cabrolix_check_layers)
  foreach(layer ${CABROLIX_LAYERS})
    list(FIND CABROLIX_LAYERS ${layer} position)
    get_target_property(links cabrolix_${layer} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      if(link MATCHES "^cabrolix_(.+)$")
        list(FIND CABROLIX_LAYERS ${CMAKE_MATCH_1} other)
        if(other GREATER_EQUAL 0 AND other GREATER_EQUAL position)
          message(FATAL_ERROR "cabrolix_${layer} links ${link}, which is not below it in the layer order: ${CABROLIX_LAYERS}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Links a program with the top of the game (and so every layer below it) and one platform backend.
function(cabrolix_link_game target backend)
  target_link_libraries(${target} PRIVATE cabrolix_shell ${backend})
endfunction()
