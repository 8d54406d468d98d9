# Run by CPack on the staged files before the Debian package is made: Debian keeps the commands
# of games in /usr/games. The launcher finds the program and the data from there just the same.
set(staged "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(EXISTS "${staged}/bin/cabrolix")
  file(MAKE_DIRECTORY "${staged}/games")
  file(RENAME "${staged}/bin/cabrolix" "${staged}/games/cabrolix")
  file(GLOB left "${staged}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
  endif()
endif()
