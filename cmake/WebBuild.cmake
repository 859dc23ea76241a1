# The browser build's libraries: every C library built for WebAssembly by scripts/web-deps into a
# prefix under the user's cache folder; header-only ones copied into its include folder. Emscripten's
# own ports download at build time and are not used.
if(NOT BALLSORT_WEB_DEPS)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache_home "$ENV{XDG_CACHE_HOME}")
  else()
    set(cache_home "$ENV{HOME}/.cache")
  endif()
  set(BALLSORT_WEB_DEPS "${cache_home}/ballsort/web-deps/current" CACHE PATH
      "The prefix scripts/web-deps installs the browser libraries into")
endif()
if(NOT EXISTS "${BALLSORT_WEB_DEPS}/include")
  message(FATAL_ERROR "No browser libraries at ${BALLSORT_WEB_DEPS}: run scripts/web-deps first")
endif()

# The toolchain looks only below its root paths; pkg-config reads the prefix's files and no others.
list(APPEND CMAKE_FIND_ROOT_PATH "${BALLSORT_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${BALLSORT_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${BALLSORT_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)

# A library the prefix holds as headers (and perhaps one archive) without a CMake package of its own.
function(ballsort_web_library target header)
  if(TARGET ${target})
    return()
  endif()
  find_path(${target}_include NAMES ${header} REQUIRED)
  string(REPLACE "::" "_" name ${target})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${${target}_include})
  foreach(lib ${ARGN})
    find_library(${name}_${lib} NAMES ${lib} REQUIRED)
    target_link_libraries(${name} INTERFACE ${${name}_${lib}})
  endforeach()
  add_library(${target} ALIAS ${name})
endfunction()

find_package(nlohmann_json 3 QUIET)
ballsort_web_library(nlohmann_json::nlohmann_json nlohmann/json.hpp)
find_package(CLI11 CONFIG QUIET)
ballsort_web_library(CLI11::CLI11 CLI/CLI.hpp)
find_package(fmt QUIET)
ballsort_web_library(fmt::fmt fmt/format.h fmt)
