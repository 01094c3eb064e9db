# Makes the built site whole: writes the offline worker with the list of every file of the page
# and a cache name made from their contents, then compresses the text and the program beside
# themselves (name.gz, name.br) as static hosts serve them. Runs after every build of the site;
# the web tests run it on a copy to make a "new build".
# cmake -DSITE=<folder> -DWORKER=<worker template> -DGZIP=<gzip> [-DBROTLI=<brotli>] -P site.cmake
foreach(var SITE WORKER GZIP)
  if(NOT ${var})
    message(FATAL_ERROR "site.cmake: ${var} is not set")
  endif()
endforeach()

# Every file of the page but the worker itself and the compressed copies.
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(FILTER names EXCLUDE REGEX "(\\.gz|\\.br|^worker\\.js)$")
list(SORT names)
set(contents "")
set(files "\"./\"")
foreach(name IN LISTS names)
  if(IS_DIRECTORY ${SITE}/${name})
    continue()
  endif()
  file(SHA256 ${SITE}/${name} sum)
  string(APPEND contents "${name} ${sum}\n")
  string(APPEND files ", \"${name}\"")
endforeach()
string(SHA256 VERSION "${contents}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
set(FILES "[${files}]")
configure_file(${WORKER} ${SITE}/worker.js @ONLY)

# Pictures are compressed already.
file(GLOB packed RELATIVE ${SITE} ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.webmanifest)
foreach(name IN LISTS packed)
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${SITE}/${name} COMMAND_ERROR_IS_FATAL ANY)
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${SITE}/${name} COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(REMOVE ${SITE}/${name}.br)
  endif()
endforeach()
message(STATUS "The site's version ${VERSION}: ${names}")
