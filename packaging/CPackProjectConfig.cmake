# Read by cpack for each package it makes. The Debian package's library dependencies come from the
# libraries the program and its video module link, as dpkg-shlibdeps finds them for those two binaries: CPack's own scan asks
# `file` about every installed file, which takes most of a minute over the resources.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(work "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps")
  # dpkg-shlibdeps wants a source package around it; this is the least it reads.
  file(MAKE_DIRECTORY "${work}/debian")
  file(WRITE "${work}/debian/control" "Source: ballsort\n\nPackage: ballsort\nArchitecture: any\n")
  execute_process(COMMAND dpkg-shlibdeps -O ${CPACK_BALLSORT_BINARIES}
    WORKING_DIRECTORY "${work}"
    OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULT_VARIABLE failed
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed OR NOT found MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies of ${CPACK_BALLSORT_PROGRAM}: ${errors}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" libraries "${found}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${libraries}")
endif()
