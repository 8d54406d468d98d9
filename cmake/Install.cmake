# Installing the game the way desktop games are installed, and its Debian package:
#   P/bin/cabrolix                    the launcher: the player's run folder, then the program
#                                     (/usr/games/cabrolix in the Debian package)
#   P/libexec/cabrolix/cabrolix       the program
#   P/share/cabrolix/data/            the graphics pack, the icons, the soundtrack when there is one
#   P/share/applications, icons/hicolor, metainfo, man/man6, doc/cabrolix
set(CABROLIX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(CABROLIX_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(CABROLIX_PROGRAM_DESTINATION libexec/cabrolix)
set(CABROLIX_DATA_DESTINATION share/cabrolix/data)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(launcher_permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# One launcher source, two launchers: the installed one finds the program and the data beside its
# own folder; build/bin/cabrolix, which scripts/play starts, finds build/run/cabrolix and build/data.
set(LAUNCH_PROGRAM ../${CABROLIX_PROGRAM_DESTINATION}/cabrolix)
set(LAUNCH_DATA ../${CABROLIX_DATA_DESTINATION})
configure_file(${CABROLIX_PACKAGING_DIR}/cabrolix.in ${CABROLIX_PACKAGING_OUT}/cabrolix @ONLY
               FILE_PERMISSIONS ${launcher_permissions})
set(LAUNCH_PROGRAM ../run/cabrolix)
set(LAUNCH_DATA ../data)
configure_file(${CABROLIX_PACKAGING_DIR}/cabrolix.in ${CMAKE_BINARY_DIR}/bin/cabrolix @ONLY
               FILE_PERMISSIONS ${launcher_permissions})

configure_file(${CABROLIX_PACKAGING_DIR}/org.cabrolix.cabrolix.metainfo.xml.in
               ${CABROLIX_PACKAGING_OUT}/org.cabrolix.cabrolix.metainfo.xml @ONLY)
configure_file(${CABROLIX_PACKAGING_DIR}/changelog.in ${CABROLIX_PACKAGING_OUT}/changelog @ONLY)
# Debian's documents are compressed without a name or a time stamp, so the package is the same
# from one build to the next.
execute_process(COMMAND gzip -9nf ${CABROLIX_PACKAGING_OUT}/changelog COMMAND_ERROR_IS_FATAL ANY)

if(TARGET cabrolix)
  install(TARGETS cabrolix RUNTIME DESTINATION ${CABROLIX_PROGRAM_DESTINATION})
endif()
install(PROGRAMS ${CABROLIX_PACKAGING_OUT}/cabrolix DESTINATION bin)

install(FILES ${CABROLIX_DATA_DIR}/graphics.pak DESTINATION ${CABROLIX_DATA_DESTINATION})
foreach(size ${CABROLIX_ICON_SIZES})
  set(icon ${CABROLIX_DATA_DIR}/icons/cabrolix_${size}.png)
  install(FILES ${icon} DESTINATION ${CABROLIX_DATA_DESTINATION}/icons)
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME cabrolix.png)
endforeach()
# The soundtrack is made by another step that may not have run: whatever tracks are there when
# installing are installed, and no empty folder when there are none.
install(CODE "
  file(GLOB tracks \"${CABROLIX_DATA_DIR}/music/track[0-9][0-9].ogg\"
                   \"${CABROLIX_DATA_DIR}/music/track[0-9][0-9].flac\"
                   \"${CABROLIX_DATA_DIR}/music/track[0-9][0-9].wav\")
  if(tracks)
    file(INSTALL \${tracks} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CABROLIX_DATA_DESTINATION}/music\")
  endif()")

install(FILES ${CABROLIX_PACKAGING_DIR}/cabrolix.desktop DESTINATION share/applications)
install(FILES ${CABROLIX_PACKAGING_OUT}/org.cabrolix.cabrolix.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CABROLIX_PACKAGING_DIR}/copyright ${CABROLIX_PACKAGING_OUT}/changelog.gz
        DESTINATION share/doc/cabrolix)
# The manual names the installed data folder, which is known only when installing.
install(CODE "
  set(PROJECT_VERSION ${PROJECT_VERSION})
  set(DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CABROLIX_DATA_DESTINATION}\")
  string(MD5 key \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(page \"${CABROLIX_PACKAGING_OUT}/man-\${key}/cabrolix.6\")
  configure_file(\"${CABROLIX_PACKAGING_DIR}/cabrolix.6.in\" \"\${page}\" @ONLY)
  execute_process(COMMAND gzip -9nf \"\${page}\" COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL \"\${page}.gz\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/man/man6\")")

# The Debian package: cabrolix_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cabrolix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cabrolix developers")
set(CPACK_PACKAGE_CONTACT "The Cabrolix developers <developers@cabrolix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person taxi-driving game")
set(CPACK_PACKAGE_DESCRIPTION
    "Cabrolix is a first-person taxi-driving game. Every drive takes place in a new
city: find the flashing pickup squares, load passengers and parcels, follow the
guidance arrow and deliver them for a fare. Crashes and bad driving cost stars.

In an arcade drive every star kept buys more time on the clock; in a career
the fares pay for fuel, repairs and upgrades in the garage. Thirty-two cars
share the roads, with rain, storms and lightning, day or night, FM sound and
CD music.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CABROLIX_PACKAGING_DIR}/debian_layout.cmake)
include(CPack)
