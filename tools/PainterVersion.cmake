# Writes a header naming the painters' version: a hash of the sources that decide what the
# picture painters paint. Painted pictures cached under another version are painted again.
# Run at build time with -DOUT=header -DSOURCES=a;b;c (see CMakeLists.txt).
set(all "")
foreach(file IN LISTS SOURCES)
  file(SHA256 ${file} hash)
  get_filename_component(name ${file} NAME)
  string(APPEND all "${name} ${hash}\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
set(text "#pragma once\n// Made by the build from the painters' sources.\n#define BOMBO_PAINTER_VERSION \"${version}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
# Rewritten only when it changes, so nothing recompiles for an unchanged version.
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
