# Installs the game as a desktop program, and packs it as a .deb with CPack.
#
# The layout is the Debian games one: the program in <prefix>/games, its clips in
# <prefix>/share/games/bombo/assets. The program finds them relative to its own folder
# (App::DefaultAssetsDir), so a tree unpacked anywhere still plays.
if(EMSCRIPTEN)
  return()
endif()

include(GNUInstallDirs)

set(BOMBO_APP_ID "org.example.bombo" CACHE STRING "Reverse-domain identifier of the desktop entry and metadata")
set(BOMBO_HOMEPAGE_URL "https://example.org/apps/bingo-drum" CACHE STRING "The game's page; its screenshots lie under screenshots/")
set(BOMBO_INSTALL_BINDIR games)
set(BOMBO_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/bombo)
set(BOMBO_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)

# The icon in the hicolor sizes, painted by the game's own painter.
set(BOMBO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(BOMBO_ICONS)
foreach(size ${BOMBO_ICON_SIZES})
  set(icon ${BOMBO_PACKAGING_DIR}/icons/${size}x${size}/bombo.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${BOMBO_PACKAGING_DIR}/icons/${size}x${size}
                     COMMAND bombo --icon ${icon} --size ${size}x${size}
                     DEPENDS bombo
                     COMMENT "Icon ${size}x${size}"
                     VERBATIM)
  list(APPEND BOMBO_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages and changelogs are installed compressed, as Debian's policy asks; -n keeps the
# file's name and time out, so every build gives the same bytes.
find_program(BOMBO_GZIP gzip REQUIRED)
set(BOMBO_MANPAGE ${BOMBO_PACKAGING_DIR}/bombo.6.gz)
set(BOMBO_CHANGELOG ${BOMBO_PACKAGING_DIR}/changelog.gz)
add_custom_command(OUTPUT ${BOMBO_MANPAGE} ${BOMBO_CHANGELOG}
                   COMMAND sh -c "${BOMBO_GZIP} -9n <'${CMAKE_SOURCE_DIR}/packaging/bombo.6' >'${BOMBO_MANPAGE}'"
                   COMMAND sh -c "${BOMBO_GZIP} -9n <'${CMAKE_SOURCE_DIR}/packaging/changelog' >'${BOMBO_CHANGELOG}'"
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/bombo.6 ${CMAKE_SOURCE_DIR}/packaging/changelog
                   COMMENT "Manual page and changelog"
                   VERBATIM)
add_custom_target(bombo_packaging ALL DEPENDS ${BOMBO_ICONS} ${BOMBO_MANPAGE} ${BOMBO_CHANGELOG})

set(BOMBO_METAINFO ${BOMBO_PACKAGING_DIR}/${BOMBO_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/bombo.metainfo.xml.in ${BOMBO_METAINFO} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/bombo.desktop ${BOMBO_PACKAGING_DIR}/${BOMBO_APP_ID}.desktop COPYONLY)

install(TARGETS bombo RUNTIME DESTINATION ${BOMBO_INSTALL_BINDIR})
# The clips, without the build's own notes (which voice made them, the cache stamp).
install(DIRECTORY ${BOMBO_ASSETS_DIR}/ DESTINATION ${BOMBO_INSTALL_DATADIR}/assets
        PATTERN ".*" EXCLUDE)
# The players' phone page, its own files only (not the tools that vendor its libraries).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/web/room/ DESTINATION ${BOMBO_INSTALL_DATADIR}/room
        PATTERN "node_modules" EXCLUDE PATTERN "package*.json" EXCLUDE PATTERN "*.sh" EXCLUDE PATTERN ".*" EXCLUDE)
install(FILES ${BOMBO_PACKAGING_DIR}/${BOMBO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${BOMBO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${BOMBO_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${BOMBO_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/bombo)

# The .deb: `cpack --config build/<preset>/CPackConfig.cmake`. Its library dependencies come from
# dpkg-shlibdeps; what the program opens at run time rather than links is listed by hand: the fonts,
# Mesa's drivers for drawing, and the opener of web addresses.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bombo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The bombo developers")
set(CPACK_PACKAGE_CONTACT "The bombo developers <bombo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bingo drum for games at home")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Numbered balls tumble in a drum whose paddles turn under real 3D physics; one\n"
       "ball drops through the nozzle into a bowl, its number is called aloud in\n"
       "Spanish, English, French or Portuguese, and it flies to its slot on a board.\n"
       "Every step of a game is stored as it happens, so a closed game can be taken\n"
       "up again. It prints card sets and checks a called bingo.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BOMBO_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcrypto seals each game; named as well as found, so a package built without it is refused.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libegl-mesa0, libssl3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

if(BOMBO_TESTS)
  # The installed tree, in a folder of its own: its files valid, and the program playing from it.
  foreach(mode files plays)
    add_test(NAME Install.Tree_${mode}
             COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
                     -DWORK_DIR=${CMAKE_BINARY_DIR}/install-check-${mode} -DAPP_ID=${BOMBO_APP_ID}
                     -DVERSION=${PROJECT_VERSION} -DMODE=${mode} -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstall.cmake)
    set_tests_properties(Install.Tree_${mode} PROPERTIES TIMEOUT 300
                         ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
  endforeach()
endif()
