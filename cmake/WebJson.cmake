# nlohmann-json for a WebAssembly build: Debian's header-only package lives in /usr/include, which a
# WebAssembly compiler must not search (the system's C headers are there too). Its headers are
# copied into the build directory and found there by find_package as nlohmann_json.
set(MOLVENDRA_JSON_HEADERS /usr/include/nlohmann CACHE PATH "Debian's nlohmann-json3-dev headers")
set(MOLVENDRA_JSON_CMAKE /usr/share/cmake/nlohmann_json CACHE PATH "Debian's nlohmann-json3-dev package files")
if(NOT EXISTS ${MOLVENDRA_JSON_HEADERS}/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp not in ${MOLVENDRA_JSON_HEADERS}: install nlohmann-json3-dev")
endif()
set(json_dir ${CMAKE_BINARY_DIR}/nlohmann_json)
file(COPY ${MOLVENDRA_JSON_HEADERS} DESTINATION ${json_dir}/include)
file(WRITE ${json_dir}/nlohmann_jsonConfig.cmake "
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_dir}/include)
endif()
")
# The package's own version check: header-only, the same on every target.
configure_file(${MOLVENDRA_JSON_CMAKE}/nlohmann_jsonConfigVersion.cmake ${json_dir}/nlohmann_jsonConfigVersion.cmake COPYONLY)
set(nlohmann_json_DIR ${json_dir} CACHE PATH "nlohmann-json for the WebAssembly build" FORCE)
