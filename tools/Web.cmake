# The browser build (the web preset): the libraries come from tools/web-libs.sh, built with
# emscripten from Debian's source packages, and are linked by path.
set(BOMBO_WEB_PREFIX "" CACHE PATH "What tools/web-libs.sh printed: the browser's libraries")
if(NOT EXISTS "${BOMBO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "BOMBO_WEB_PREFIX must be the folder tools/web-libs.sh printed (set it with -DBOMBO_WEB_PREFIX=...)")
endif()
set(P ${BOMBO_WEB_PREFIX})

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${P}/include ${P}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${P}/lib/libSDL2.a)
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE ${P}/lib/libSDL2_mixer.a)
# WebGL 2 and the browser's EGL stand-in come with the compiler; the page's fetch stands in for libcurl.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
add_library(PkgConfig::EGL INTERFACE IMPORTED)
add_library(PkgConfig::CURL INTERFACE IMPORTED)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${P}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${P}/lib/libsqlite3.a)
set(HPDF_INCLUDE_DIR ${P}/include)
set(HPDF_LIBRARY ${P}/lib/libhpdfs.a)
set(BULLET_INCLUDE_DIRS ${P}/include/bullet)
set(BULLET_LIBRARIES ${P}/lib/libBulletDynamics.a ${P}/lib/libBulletCollision.a ${P}/lib/libLinearMath.a)
# Header-only: the same files as natively.
set(STB_INCLUDE_DIR /usr/include/stb)

# The page: the game, its clips and its fonts (and, for the browser test, the scripts it asks for).
set(BOMBO_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts)
file(MAKE_DIRECTORY ${BOMBO_WEB_FONTS})
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  file(COPY /usr/share/fonts/truetype/dejavu/${font} DESTINATION ${BOMBO_WEB_FONTS})
endforeach()
set(BOMBO_HOST_BOMBO "" CACHE FILEPATH "A native bombo, to paint the page's icons")
# A page for the browser test only: it carries the test scripts and takes the options a test sets
# in its address (script, seed, input, check). The page that ships has neither, so no link can
# play a script on a visitor's own store.
option(BOMBO_WEB_TESTING "Build the browser test's page" OFF)

function(bombo_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(web ${CMAKE_SOURCE_DIR}/web)
  set(scripts)
  if(BOMBO_WEB_TESTING)
    # Before the page's own half, which reads the flag it sets.
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${web}/testing.js"
                                          "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tests/web@/scripts")
    file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/*.txt)
    list(APPEND scripts ${web}/testing.js)
  endif()
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=FS,callMain"
    "SHELL:--pre-js ${web}/crypto/noble.js"
    "SHELL:--pre-js ${web}/pre.js" "SHELL:--js-library ${web}/library.js" "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--preload-file ${BOMBO_ASSETS_DIR}@/assets"
    "SHELL:--preload-file ${BOMBO_WEB_FONTS}@/fonts")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/crypto/noble.js;${web}/pre.js;${web}/library.js;${web}/shell.html;${scripts}")
  # The installable app: its manifest, icons painted by the game's own painter, and a worker whose
  # cache is named after what it caches, so a new build replaces the old one.
  set(icons)
  if(BOMBO_HOST_BOMBO)
    foreach(size 192 512)
      add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-${size}.png
                         COMMAND ${BOMBO_HOST_BOMBO} --icon ${CMAKE_BINARY_DIR}/icon-${size}.png --size ${size}x${size}
                         DEPENDS ${BOMBO_HOST_BOMBO} VERBATIM)
      list(APPEND icons ${CMAKE_BINARY_DIR}/icon-${size}.png)
    endforeach()
  endif()
  add_custom_target(${target}_installable ALL
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/manifest.webmanifest ${web}/board.html ${CMAKE_BINARY_DIR}
    COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${web}/sw.js -P ${CMAKE_SOURCE_DIR}/tools/WebWorker.cmake
    DEPENDS ${target} ${icons} ${web}/sw.js ${web}/manifest.webmanifest ${web}/board.html
    COMMENT "The page's manifest, icons and worker" VERBATIM)
endfunction()

# Its compiler (clang 14) has only the experimental coroutine header, and warns that it is; the
# one header of ours that picks it (platform/scene/Coro.h) is the whole use.
list(APPEND BOMBO_WARNINGS -Wno-deprecated-experimental-coroutine)
