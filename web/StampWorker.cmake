# Writes OUT/sw.js from TEMPLATE: the files it keeps (FILES, separated by ",") and a stamp made of
# their hashes.
string(REPLACE "," ";" FILES "${FILES}")
set(stamp "")
set(list "\"./\"")
foreach(file ${FILES})
  file(SHA256 ${OUT}/${file} hash)
  string(APPEND stamp ${hash})
  string(APPEND list ", \"${file}\"")
endforeach()
string(SHA256 stamp "${stamp}")
string(SUBSTRING ${stamp} 0 16 BALLSORT_WEB_STAMP)
set(BALLSORT_WEB_FILES ${list})
configure_file(${TEMPLATE} ${OUT}/sw.js @ONLY)
