# Installs the build into a fresh folder and checks what landed there.
#
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DWORK_DIR=... -DAPP_ID=... -DVERSION=... -DMODE=files|plays -P CheckInstall.cmake
#
# files: every file is in place, valid under its validator, and of this version.
# plays: the installed program, started from another folder, finds its clips and plays a game.
foreach(var SOURCE_DIR BINARY_DIR WORK_DIR APP_ID VERSION MODE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckInstall.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/usr)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

# Runs a command that must succeed; its output lands in <name>_out.
function(must name)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK_DIR})
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "${line} failed (${rc}):\n${out}${err}")
  endif()
  set(${name}_out "${out}" PARENT_SCOPE)
  set(${name}_err "${err}" PARENT_SCOPE)
endfunction()

function(need_program var package)
  find_program(${var} ${ARGN})
  if(NOT ${var})
    message(FATAL_ERROR "${ARGN} not found (Debian package ${package})")
  endif()
endfunction()

set(share ${prefix}/share)
set(desktop ${share}/applications/${APP_ID}.desktop)
set(metainfo ${share}/metainfo/${APP_ID}.metainfo.xml)
set(manpage ${share}/man/man6/bombo.6.gz)

if(MODE STREQUAL "files")
  set(expected ${prefix}/games/bombo ${desktop} ${metainfo} ${manpage} ${share}/doc/bombo/copyright
               ${share}/doc/bombo/changelog.gz ${share}/games/bombo/assets/por/p100.ogg
               ${share}/games/bombo/assets/fx/bombo.wav)
  foreach(size 16 22 24 32 48 64 128 256 512)
    list(APPEND expected ${share}/icons/hicolor/${size}x${size}/apps/bombo.png)
  endforeach()
  foreach(f ${expected})
    if(NOT EXISTS ${f})
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
  file(GLOB_RECURSE notes LIST_DIRECTORIES false ${share}/games/bombo/assets/.*)
  if(notes)
    message(FATAL_ERROR "the build's own notes were installed: ${notes}")
  endif()

  need_program(DESKTOP_FILE_VALIDATE desktop-file-utils desktop-file-validate)
  need_program(APPSTREAMCLI appstream appstreamcli)
  need_program(MAN man-db man)
  must(desktop ${DESKTOP_FILE_VALIDATE} ${desktop})
  if(desktop_out OR desktop_err)
    message(FATAL_ERROR "desktop-file-validate ${desktop}:\n${desktop_out}${desktop_err}")
  endif()
  # The whole tree: the metadata with the desktop entry and the icon it names.
  must(appstream ${APPSTREAMCLI} validate-tree --no-net --pedantic ${WORK_DIR})
  # man prints the page's faults on its error output, and still succeeds.
  must(man ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
       ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${manpage})
  if(man_err)
    message(FATAL_ERROR "the manual page has faults:\n${man_err}")
  endif()

  # The release the metadata, the changelog and the manual page name is this build's.
  file(READ ${metainfo} text)
  string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${text}")
  set(versions "metadata ${CMAKE_MATCH_1}")
  file(STRINGS ${SOURCE_DIR}/packaging/changelog first LIMIT_COUNT 1)
  string(REGEX MATCH "\\(([^)]*)\\)" _ "${first}")
  list(APPEND versions "changelog ${CMAKE_MATCH_1}")
  file(STRINGS ${SOURCE_DIR}/packaging/bombo.6 first LIMIT_COUNT 1)
  string(REGEX MATCH "\"bombo ([^\"]*)\"" _ "${first}")
  list(APPEND versions "manual page ${CMAKE_MATCH_1}")
  foreach(v ${versions})
    if(NOT v MATCHES " ${VERSION}$")
      message(FATAL_ERROR "the ${v} is not this build's version ${VERSION}")
    endif()
  endforeach()
elseif(MODE STREQUAL "plays")
  must(version ${prefix}/games/bombo --version)
  if(NOT version_out STREQUAL "bombo ${VERSION}\n")
    message(FATAL_ERROR "bombo --version printed \"${version_out}\", not \"bombo ${VERSION}\"")
  endif()
  must(demo ${prefix}/games/bombo --headless --demo 3 --seed 1)
  if(demo_err MATCHES "sound clip")
    message(FATAL_ERROR "the installed program misses its clips:\n${demo_err}")
  endif()
  if(NOT demo_out MATCHES "drawn 3 of 3, escaped 0")
    message(FATAL_ERROR "the installed program's game did not end well:\n${demo_out}${demo_err}")
  endif()
else()
  message(FATAL_ERROR "MODE is files or plays, not ${MODE}")
endif()
message(STATUS "installed tree in ${WORK_DIR}: ${MODE} fine")
