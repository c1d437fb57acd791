# The libraries of others, imported the same way for every toolchain (Linux, mingw-w64, emscripten,
# the cross compilers), from Debian's packages, which scripts/setup.sh installs.

# nlohmann-json (nlohmann-json3-dev), header-only. Its headers are copied into the build directory:
# the folder they are installed in, /usr/include, holds the host's C library too, which a cross
# compiler must not search.
find_path(MOLVENDRA_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT MOLVENDRA_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (scripts/setup.sh)")
endif()
# Its version is defined in json.hpp (before 3.11) or in detail/abi_macros.hpp.
set(json_major "")
foreach(header json.hpp detail/abi_macros.hpp)
  if(NOT json_major AND EXISTS "${MOLVENDRA_JSON_INCLUDE}/nlohmann/${header}")
    file(STRINGS "${MOLVENDRA_JSON_INCLUDE}/nlohmann/${header}" json_major REGEX "^#define NLOHMANN_JSON_VERSION_MAJOR ")
  endif()
endforeach()
if(NOT json_major MATCHES "^#define NLOHMANN_JSON_VERSION_MAJOR 3( |$)")
  message(FATAL_ERROR "nlohmann-json 3 needed, found: ${json_major}")
endif()
file(COPY "${MOLVENDRA_JSON_INCLUDE}/nlohmann" DESTINATION "${CMAKE_BINARY_DIR}/nlohmann_json/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/nlohmann_json/include")

# Google Test (libgtest-dev), built with the project from its sources: the cross builds have no
# library of it to link. Its targets are GTest::gtest and GTest::gtest_main. The fuzz build's tests
# are the fuzz targets themselves.
if(BUILD_TESTING AND NOT MOLVENDRA_FUZZ)
  set(MOLVENDRA_GTEST_SOURCES /usr/src/googletest/googletest CACHE PATH "Google Test's sources")
  if(NOT EXISTS "${MOLVENDRA_GTEST_SOURCES}/CMakeLists.txt")
    message(FATAL_ERROR "Google Test's sources not in ${MOLVENDRA_GTEST_SOURCES}: install libgtest-dev (scripts/setup.sh)")
  endif()
  if(EMSCRIPTEN)
    # WebAssembly here has no threads.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  add_subdirectory("${MOLVENDRA_GTEST_SOURCES}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  # Its own code is not under test: not optimised, as the tests' own sources (molvendra_test_sources),
  # it compiles in a third of the time of -O3, in every build that has tests.
  target_compile_options(gtest PRIVATE -O0 -U_FORTIFY_SOURCE)
  target_compile_options(gtest_main PRIVATE -O0 -U_FORTIFY_SOURCE)
  if(EMSCRIPTEN)
    target_compile_definitions(gtest INTERFACE GTEST_HAS_PTHREAD=0)
    # So that an exception a test lets out is reported as that test's failure.
    target_compile_options(gtest PUBLIC ${MOLVENDRA_WEB_EXCEPTIONS})
    target_link_options(gtest INTERFACE ${MOLVENDRA_WEB_EXCEPTIONS})
  endif()
endif()
