# One static library per game folder, made from every .cpp in it. The folders are layers, from
# the bottom up in this order; a folder may use (include and link) only the folders declared for
# it below, each of them lower in the order, so the libraries link in one plain order without a
# rescanned group. tests/platform/layering_test.cpp holds every include line to these lists.
set(CABROLIX_LAYERS platform core sound render ui trips vehicles city hud garage shell)
set(CABROLIX_USES_platform)
set(CABROLIX_USES_core platform)
set(CABROLIX_USES_sound core platform)
set(CABROLIX_USES_render core platform)
set(CABROLIX_USES_ui render sound core platform)
set(CABROLIX_USES_trips sound core platform)
set(CABROLIX_USES_vehicles trips sound core platform)
set(CABROLIX_USES_city vehicles core platform)
set(CABROLIX_USES_hud ui render trips core platform)
set(CABROLIX_USES_garage ui render sound core platform)
set(CABROLIX_USES_shell garage hud city vehicles trips ui render sound core platform)

# cabrolix_subsystem(name): the folder's library, linked with the folders it uses.
function(cabrolix_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(cabrolix_${name} STATIC ${sources})
  target_include_directories(cabrolix_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(used ${CABROLIX_USES_${name}})
    target_link_libraries(cabrolix_${name} PUBLIC cabrolix_${used})
  endforeach()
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
