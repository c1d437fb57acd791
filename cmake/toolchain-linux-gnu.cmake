# Cross build for Linux on another processor with Debian's g++-ARCH-linux-gnu.
#   MOLVENDRA_CROSS_ARCH  i686 or aarch64; the money-* presets set it
if(NOT MOLVENDRA_CROSS_ARCH MATCHES "^(i686|aarch64)$")
  message(FATAL_ERROR "MOLVENDRA_CROSS_ARCH is \"${MOLVENDRA_CROSS_ARCH}\": i686 or aarch64")
endif()
# Passed on to the try-compile projects that CMake configures with this file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MOLVENDRA_CROSS_ARCH)
set(molvendra_triplet ${MOLVENDRA_CROSS_ARCH}-linux-gnu)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${MOLVENDRA_CROSS_ARCH})
set(CMAKE_C_COMPILER ${molvendra_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${molvendra_triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${molvendra_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# CTest runs aarch64 test programs under qemu (statically linked, they need no aarch64 libraries);
# i686 ones run on the x86-64 host itself.
if(MOLVENDRA_CROSS_ARCH STREQUAL aarch64)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
endif()
