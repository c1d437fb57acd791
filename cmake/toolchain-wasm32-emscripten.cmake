# WebAssembly with Debian's emscripten, through its own toolchain file. What it builds for node runs
# there with the fetch API off: with it, the loader would fetch the .wasm as a URL instead of reading
# the file.
set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten CACHE PATH "Debian's emscripten")
find_program(MOLVENDRA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MOLVENDRA_NODE};--no-experimental-fetch" CACHE STRING "Runs WebAssembly programs")
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)

# emscripten's JavaScript tools load Debian's node modules (acorn), which a node from elsewhere does
# not look for by itself. Its linker runs them, so every link gets the path.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
