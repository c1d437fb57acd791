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

# --- The program's executable file: its header and its bytes -------------------------------------
# Windows 7 is the oldest system the program is built for, and its file says so: OS and subsystem
# version 6.1, which also keeps older systems from starting it. Address-space layout randomisation
# (with the 64-bit high-entropy range), no execution of data, and no compatibility shims for
# terminal servers. No time stamp in the header, so that two builds of one commit give the same
# bytes (the header's checksum, which the linker computes, then follows).
set(molvendra_pe_options
  -Wl,--major-os-version=6 -Wl,--minor-os-version=1
  -Wl,--major-subsystem-version=6 -Wl,--minor-subsystem-version=1
  -Wl,--dynamicbase -Wl,--nxcompat -Wl,--tsaware -Wl,--no-insert-timestamp)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  list(APPEND molvendra_pe_options -Wl,--high-entropy-va)
endif()
foreach(program Molvendra Molvendra_brokenlayout)
  target_link_options(${program} PRIVATE ${molvendra_pe_options})
endforeach()
