# What the Windows build makes, included by the top-level CMakeLists.txt when a mingw-w64 toolchain
# file is given. Everything is linked statically, so that a program imports only Windows' own DLLs,
# and a release build without symbols.
add_link_options(-static $<$<CONFIG:Release>:-s>)

# nlohmann-json is header-only: its Debian headers serve the cross compiler too. They are reached
# through a folder of their own, since /usr/include as a whole is the Linux C library's.
find_path(NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${NLOHMANN_JSON_DIR}/nlohmann ${json_include}/nlohmann SYMBOLIC)
# find_package(nlohmann_json) of the components finds this configuration, whose version check is
# Debian's own.
set(json_config ${CMAKE_BINARY_DIR}/json-config)
file(WRITE ${json_config}/nlohmann_jsonConfig.cmake "
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_include})
endif()
")
file(WRITE ${json_config}/nlohmann_jsonConfigVersion.cmake
  "include(${NLOHMANN_JSON_DIR}/../share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)\n")
set(nlohmann_json_DIR ${json_config} CACHE PATH "" FORCE)

enable_language(RC)
add_subdirectory(src/runtime)
add_subdirectory(src/components)
add_subdirectory(src/platform/win32)
add_subdirectory(src/app)
# The Windows test programs: the core suite and the money test on Google Test, the automation client
# and the programs it is tried on (tests/windows), all run under Wine by the Linux build's CTest.
include(cmake/WindowsGTest.cmake)
add_subdirectory(tests/core)
# g++ 12's false -Wrestrict on std::string's operator+ (GCC bug 105329) as mingw-w64 inlines it.
target_compile_options(tst_core PRIVATE -Wno-restrict)
add_subdirectory(tests/portable)
add_subdirectory(tests/windows)
