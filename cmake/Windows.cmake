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
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${json_include})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

add_subdirectory(src/runtime)
add_subdirectory(tests/portable)
add_subdirectory(tests/windows)
