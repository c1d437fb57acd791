# How every part of Molvendra is compiled, the program's build and the stand-alone money test alike.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()
# The money arithmetic relies on IEEE semantics: never relax them.
add_compile_options(-Wall -Wextra -fno-fast-math)
# CI builds with warnings as errors (.ci/run); a user's build does not, so that a newer compiler's
# new warnings do not stop it.
option(MOLVENDRA_WERROR "Treat compiler warnings as errors" OFF)
if(MOLVENDRA_WERROR)
  add_compile_options(-Werror)
endif()
# The program catches C++ exceptions (the application's error guard); WebAssembly builds only throw
# them unless told. WebAssembly's own exceptions: emscripten's older ones, made of script, route
# every call that may throw through the script and back (17,000 calls while the page starts).
if(EMSCRIPTEN)
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
endif()
