# Google Test for the Windows build, from Debian's sources (libgtest-dev), found by find_package(GTest)
# as the installed package would be (its own build names its targets GTest::gtest and
# GTest::gtest_main). Linked statically like every Windows program here.
set(MOLVENDRA_GTEST_SOURCES /usr/src/googletest/googletest CACHE PATH "Google Test's sources")
add_subdirectory(${MOLVENDRA_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
file(WRITE ${CMAKE_BINARY_DIR}/gtest-config/GTestConfig.cmake "# Built with the project: cmake/WindowsGTest.cmake.\n")
set(GTest_DIR ${CMAKE_BINARY_DIR}/gtest-config CACHE PATH "Google Test for the Windows build" FORCE)
set(CMAKE_FIND_PACKAGE_PREFER_CONFIG ON)
