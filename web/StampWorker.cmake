# Writes OUT/sw.js from TEMPLATE: the files it keeps (FILES, separated by ",") with the SHA-256 of each,
# which the worker checks what it downloads against, and a stamp made of those hashes.
string(REPLACE "," ";" FILES "${FILES}")
set(stamp "")
set(list "")
foreach(file ${FILES})
  file(SHA256 ${OUT}/${file} hash)
  string(APPEND stamp ${hash})
  string(APPEND list "\n  \"${file}\": \"${hash}\",")
  # The page's folder is its index.html.
  if(file STREQUAL "index.html")
    string(APPEND list "\n  \"./\": \"${hash}\",")
  endif()
endforeach()
string(SHA256 stamp "${stamp}")
string(SUBSTRING ${stamp} 0 16 BALLSORT_WEB_STAMP)
set(BALLSORT_WEB_FILES "${list}\n")
configure_file(${TEMPLATE} ${OUT}/sw.js @ONLY)
