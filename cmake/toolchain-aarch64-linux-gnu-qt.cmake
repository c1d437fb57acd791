# Cross build of the whole program for arm64: Debian's g++-aarch64-linux-gnu with its own C and C++
# libraries, Qt and what Qt needs from a folder of unpacked arm64 packages (scripts/arm64-sysroot.sh),
# Qt's build tools (moc, rcc, uic) from the host's own Qt. See docs/cross-build-arm64.md.
#   MOLVENDRA_ARM64_SYSROOT  that folder (the arm64 preset: build/arm64-sysroot)
set(MOLVENDRA_CROSS_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-linux-gnu.cmake)

if(NOT MOLVENDRA_ARM64_SYSROOT)
  set(MOLVENDRA_ARM64_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build/arm64-sysroot)
endif()
get_filename_component(MOLVENDRA_ARM64_SYSROOT ${MOLVENDRA_ARM64_SYSROOT} ABSOLUTE)
# Passed on to the try-compile projects that CMake configures with this file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MOLVENDRA_ARM64_SYSROOT)

set(CMAKE_FIND_ROOT_PATH ${MOLVENDRA_ARM64_SYSROOT} /usr/aarch64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# The libraries that Qt's libraries depend on are found at link time in the same folder.
set(arm64_libs ${MOLVENDRA_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${arm64_libs} -Wl,-rpath-link,${MOLVENDRA_ARM64_SYSROOT}/lib/aarch64-linux-gnu")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
# CTest runs the arm64 test programs under qemu, their shared libraries taken from the same folder.
# Qt does not find its plugins through qemu's prefix by itself: QT_PLUGIN_PATH names them.
set(CMAKE_CROSSCOMPILING_EMULATOR env QT_PLUGIN_PATH=${arm64_libs}/qt6/plugins
  qemu-aarch64-static -L ${MOLVENDRA_ARM64_SYSROOT})
