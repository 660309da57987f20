# Voice and effect clips are made at build time, never committed. They land in assets/ beside the
# executables, where the program looks for them at run time. The voices use Pico (pico2wave, Debian
# package libttspico-utils, non-free) and RHVoice's Leticia-F123 (rhvoice-brazilian-portuguese,
# non-free) where they are installed, and espeak-ng otherwise, which the clip step says once;
# tools/bootstrap.sh installs both.
set(BOMBO_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)

find_program(BOMBO_BASH bash)
find_program(BOMBO_ESPEAK_NG espeak-ng)
find_program(BOMBO_SOX sox)
if(NOT BOMBO_BASH OR NOT BOMBO_ESPEAK_NG OR NOT BOMBO_SOX)
  message(FATAL_ERROR "The voice and effect clips need bash, espeak-ng and sox (Debian packages espeak-ng, sox)")
endif()

# Runs on every build; the script returns at once, silently, while its inputs are unchanged.
add_custom_target(bombo_assets ALL
  COMMAND ${BOMBO_BASH} ${CMAKE_CURRENT_LIST_DIR}/assets/make_assets.sh ${BOMBO_ASSETS_DIR}
  COMMENT "Voice and effect clips"
  VERBATIM)

# A natural voice installed but not used would fall back unheard.
if(BOMBO_TESTS)
  add_test(NAME Assets.NaturalVoicesWhereInstalled
           COMMAND ${BOMBO_BASH} ${CMAKE_CURRENT_LIST_DIR}/assets/check_voices.sh ${BOMBO_ASSETS_DIR})
endif()
