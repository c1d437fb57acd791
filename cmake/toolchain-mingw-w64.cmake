# Cross build for Windows with Debian's mingw-w64 g++ in its posix-thread variant (Google Test needs
# std::mutex, which the win32-thread variant lacks). Wine runs the programs (the tests in
# tests/windows run them in a prefix of their own).
#   MOLVENDRA_CROSS_ARCH  i686 (32-bit) or x86_64 (64-bit); the windows-* presets set it
if(NOT MOLVENDRA_CROSS_ARCH MATCHES "^(i686|x86_64)$")
  message(FATAL_ERROR "MOLVENDRA_CROSS_ARCH is \"${MOLVENDRA_CROSS_ARCH}\": i686 or x86_64")
endif()
# Passed on to the try-compile projects that CMake configures with this file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MOLVENDRA_CROSS_ARCH)
set(molvendra_triplet ${MOLVENDRA_CROSS_ARCH}-w64-mingw32)
set(CMAKE_SYSTEM_NAME Windows)
if(MOLVENDRA_CROSS_ARCH STREQUAL i686)
  set(CMAKE_SYSTEM_PROCESSOR x86)
else()
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
endif()
set(CMAKE_C_COMPILER ${molvendra_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${molvendra_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${molvendra_triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${molvendra_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
