# After the page is linked: the size of the game's code on its loading screen, the page's worker
# from its template, and compressed copies of its files.

# The loading screen's total: the code as the page unpacks it, which a compressed answer does not
# tell. Written only when it changed, so the page's copies are made again only then.
if(EXISTS ${DIR}/bombo.wasm AND EXISTS ${DIR}/bombo.html)
  file(SIZE ${DIR}/bombo.wasm code)
  file(READ ${DIR}/bombo.html page)
  string(REGEX REPLACE "data-code-bytes=\"[0-9]*\"" "data-code-bytes=\"${code}\"" sized "${page}")
  if(NOT sized STREQUAL page)
    file(WRITE ${DIR}/bombo.html "${sized}")
  endif()
endif()

# The worker's cache is named after a hash of what it holds.
set(files bombo.html board.html bombo.js bombo.wasm bombo.data manifest.webmanifest icon-192.png icon-512.png)
set(all "")
foreach(f ${files})
  if(EXISTS ${DIR}/${f})
    file(SHA256 ${DIR}/${f} h)
    string(APPEND all "${h}")
  endif()
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 version)
file(READ ${TEMPLATE} text)
string(REPLACE "@BUILD@" "${version}" text "${text}")
file(WRITE ${DIR}/sw.js.new "${text}")
file(COPY_FILE ${DIR}/sw.js.new ${DIR}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${DIR}/sw.js.new)

# Copies of the page's files compressed once, at the best settings, for a server to send as they
# are (tools/web-serve.py does): gzip always, Brotli where its encoder is installed. A copy is made
# again only when its file changed.
find_program(BOMBO_BROTLI brotli)
find_program(BOMBO_GZIP gzip REQUIRED)
foreach(f bombo.html board.html bombo.js bombo.wasm bombo.data manifest.webmanifest sw.js)
  set(src ${DIR}/${f})
  if(NOT EXISTS ${src})
    continue()
  endif()
  if(NOT EXISTS ${src}.gz OR ${src} IS_NEWER_THAN ${src}.gz)
    execute_process(COMMAND ${BOMBO_GZIP} -9 -n -c ${src} OUTPUT_FILE ${src}.gz.new COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${src}.gz.new ${src}.gz)
  endif()
  if(BOMBO_BROTLI AND (NOT EXISTS ${src}.br OR ${src} IS_NEWER_THAN ${src}.br))
    execute_process(COMMAND ${BOMBO_BROTLI} -q 11 -c ${src} OUTPUT_FILE ${src}.br.new COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${src}.br.new ${src}.br)
  elseif(NOT BOMBO_BROTLI)
    file(REMOVE ${src}.br)
  endif()
endforeach()
