# Google Test for a WebAssembly build, from Debian's sources (libgtest-dev): without threads, which
# WebAssembly here lacks, and found by find_package(GTest) as the installed package would be (its
# own build names its targets GTest::gtest and GTest::gtest_main).
set(MOLVENDRA_GTEST_SOURCES /usr/src/googletest/googletest CACHE PATH "Google Test's sources")
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${MOLVENDRA_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_definitions(gtest INTERFACE GTEST_HAS_PTHREAD=0)
file(WRITE ${CMAKE_BINARY_DIR}/gtest-config/GTestConfig.cmake "# Built with the project: cmake/WebGTest.cmake.\n")
set(GTest_DIR ${CMAKE_BINARY_DIR}/gtest-config CACHE PATH "Google Test for the WebAssembly build" FORCE)
set(CMAKE_FIND_PACKAGE_PREFER_CONFIG ON)
