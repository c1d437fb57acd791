# The fuzz build (MOLVENDRA_FUZZ, the preset fuzz): every library of ours instrumented for clang's
# libFuzzer and checked by the address and undefined-behaviour sanitizers, which stop at their first
# finding; the fuzz targets link libFuzzer's driver (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang (libFuzzer): CMAKE_CXX_COMPILER=clang++ (the preset fuzz)")
endif()
# Optimised as the program is, but with assertions: the JSON library's catch its misuse.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g")
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)
