# Writes DIR/sw.js from TEMPLATE with its version set to a hash of FILES (in
# DIR), and leaves it alone when nothing changed:
#   cmake -DTEMPLATE=web/sw.js -DDIR=build/web -DFILES=a,b -P WebServiceWorker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
foreach(file ${FILES})
  if(NOT EXISTS "${DIR}/${file}")
    message(FATAL_ERROR "${DIR}/${file} is missing: the service worker would cache nothing")
  endif()
  file(SHA256 "${DIR}/${file}" hash)
  string(APPEND hashes "${file}:${hash}\n")
endforeach()
file(SHA256 "${TEMPLATE}" hash)
string(APPEND hashes "sw.js:${hash}\n")
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 HARVESTER_WEB_VERSION)
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
