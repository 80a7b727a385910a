# Writes the page folder's own files: index.html with the build's file sizes, the stylesheet,
# the loader, the manifest, the icons and the loading logo, and the service worker whose cache
# name is a digest of every file it keeps. Also stores brotli and gzip copies of each file for
# servers that send them to browsers that accept them.
#   cmake -DSRC=app/web -DOUT=build/web/page -DRES=<resources folder> -P WebPage.cmake
foreach(f style.css loader.js manifest.webmanifest)
  configure_file(${SRC}/${f} ${OUT}/${f} COPYONLY)
endforeach()
configure_file(${RES}/images/lang/en/logo.png ${OUT}/logo.png COPYONLY)
find_program(RSVG rsvg-convert REQUIRED)
foreach(size 192 512)
  if(NOT EXISTS ${OUT}/icon-${size}.png OR ${SRC}/icon.svg IS_NEWER_THAN ${OUT}/icon-${size}.png)
    execute_process(COMMAND ${RSVG} -w ${size} -h ${size} ${SRC}/icon.svg -o ${OUT}/icon-${size}.png
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

set(files voxpaint.js voxpaint.wasm voxpaint.data voxpaint.data.js loader.js style.css manifest.webmanifest logo.png
    icon-192.png icon-512.png)
set(sizes "")
set(list "")
set(all "")
foreach(f ${files})
  file(SIZE ${OUT}/${f} n)
  file(SHA256 ${OUT}/${f} h)
  string(APPEND sizes "\"${f}\": ${n}, ")
  string(APPEND list "\"${f}\", ")
  string(APPEND all "${h}")
endforeach()
# The languages' packages: fetched when a player picks the language and kept by the service
# worker then, so they are not in its list; a new one still makes a new build.
file(GLOB langfiles RELATIVE ${OUT} ${OUT}/lang-*.data ${OUT}/lang-*.data.js)
list(SORT langfiles)
foreach(f ${langfiles})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND all "${h}")
endforeach()
string(REGEX REPLACE ", $" "" sizes "${sizes}")
file(READ ${SRC}/index.html page)
string(SHA256 pageHash "${page}${all}")
string(SUBSTRING ${pageHash} 0 16 VP_DIGEST)
set(VP_BUILD_JSON "{\"version\": \"${VP_DIGEST}\", \"sizes\": {${sizes}}}")
configure_file(${SRC}/index.html ${OUT}/index.html @ONLY)
set(VP_FILES_JSON "[${list}\"index.html\"]")
configure_file(${SRC}/sw.js.in ${OUT}/sw.js @ONLY)

# Compressed copies, remade only when their file's content changed (the tools keep the
# file's time, so times cannot tell).
find_program(BROTLI brotli)
find_program(GZIP gzip REQUIRED)
foreach(f ${files} ${langfiles} index.html sw.js)
  if(f MATCHES "\\.png$")
    continue()
  endif()
  file(SHA256 ${OUT}/${f} h)
  set(mark ${OUT}/.compressed/${f}.sha256)
  set(old "")
  if(EXISTS ${mark})
    file(READ ${mark} old)
  endif()
  if(old STREQUAL h AND EXISTS ${OUT}/${f}.gz AND (NOT BROTLI OR EXISTS ${OUT}/${f}.br))
    continue()
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -f -q 11 -o ${OUT}/${f}.br ${OUT}/${f} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${OUT}/${f} COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE ${mark} "${h}")
endforeach()
