# How our own targets are compiled and linked, scoped to them: Google Test and Qt's generated
# targets keep their own settings. Every library of ours is passed to molvendra_settings, every
# program to molvendra_program_settings; flags for all of our code go into the first, flags of an
# executable (its linking, its file format) into the second. The top-level CMakeLists.txt checks
# that no target of ours is left out.

# CI builds with warnings as errors (.ci/run); a user's build does not, so that a newer compiler's
# new warnings do not stop it.
option(MOLVENDRA_WERROR "Treat compiler warnings as errors" OFF)
# How the web build's code, Google Test's included, throws and catches: all of it alike.
set(MOLVENDRA_WEB_EXCEPTIONS -fwasm-exceptions)

# A folder that is to leave no trace in what is built: its path is written as "." in file names
# that the code keeps (the JSON library's assertions name its headers, copied into the build
# folder) and in the debug information. The Debian package maps its source folder so
# (debian/rules): its own flags do that only for a path of plain ASCII letters, digits and a few
# signs, and a clone in "Mein Klon ä" gave another package. As one argument of the compiler's, a
# path with a space stays whole. For every target of the tree, Qt's compiled resources and Google
# Test's included, since the debug information names their sources too.
set(MOLVENDRA_PREFIX_MAP "" CACHE PATH "A folder written as . in what is built (the package's)")
if(MOLVENDRA_PREFIX_MAP)
  add_compile_options("-ffile-prefix-map=${MOLVENDRA_PREFIX_MAP}=.")
endif()

function(molvendra_settings target)
  set_target_properties(${target} PROPERTIES
    CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF MOLVENDRA_SETTINGS ON)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    # A library's sources are compiled together, a few at a time: they share most of their headers,
    # whose parsing was most of their compile time (the program's build: 55 -> 32 s of CPU time).
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  endif()
  # The money arithmetic relies on IEEE semantics: never relax them.
  target_compile_options(${target} PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX,C>:-Wall;-Wextra;-fno-fast-math;$<$<BOOL:${MOLVENDRA_WERROR}>:-Werror>>")
  if(WIN32 AND NOT type STREQUAL "SHARED_LIBRARY")
    # Hardened as far as mingw-w64 goes: the stack protector, and its headers' fortified string and
    # stdio functions, which need optimisation. The guard's runtime is linked into every executable
    # (molvendra_program_settings); the one shared library, planted by a test, goes without.
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX,C>:-fstack-protector-strong;$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>>")
  endif()
  if(EMSCRIPTEN)
    # The program catches C++ exceptions (the application's error guard); WebAssembly builds only
    # throw them unless told. WebAssembly's own exceptions: emscripten's older ones, made of script,
    # route every call that may throw through the script and back (17,000 calls while the page
    # starts). Optimised for the page's weight as a whole, link-time optimisation across the program
    # and its layers: the machine needs no speed.
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX,C>:${MOLVENDRA_WEB_EXCEPTIONS};-flto;$<$<CONFIG:Release>:-Os>>")
  endif()
endfunction()

function(molvendra_program_settings target)
  molvendra_settings(${target})
  if(WIN32)
    # One file that runs from anywhere: it imports only Windows' own DLLs. A release without symbols.
    target_link_options(${target} PRIVATE -static $<$<CONFIG:Release>:-s>)
    # The stack protector's guard, seeded without ADVAPI32, and its end of the program; the driver
    # adds GCC's library of the fortified functions (static, as everything here).
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/win32/Win32StackGuard.cpp)
    target_link_options(${target} PRIVATE -fstack-protector-strong)
    # Windows 7 is the oldest system the program is built for, and its file says so: OS and
    # subsystem version 6.1, which also keeps older systems from starting it. Address-space layout
    # randomisation (with the 64-bit high-entropy range), no execution of data, and no compatibility
    # shims for terminal servers. No time stamp in the header, so that two builds of one commit give
    # the same bytes (the header's checksum, which the linker computes, then follows).
    target_link_options(${target} PRIVATE
      -Wl,--major-os-version=6 -Wl,--minor-os-version=1
      -Wl,--major-subsystem-version=6 -Wl,--minor-subsystem-version=1
      -Wl,--dynamicbase -Wl,--nxcompat -Wl,--tsaware -Wl,--no-insert-timestamp
      $<$<EQUAL:${CMAKE_SIZEOF_VOID_P},8>:-Wl,--high-entropy-va>)
  elseif(EMSCRIPTEN)
    # A test program that is no page of the machine (MOLVENDRA_TEST_PROGRAM: the core suite, the
    # test pages) is linked without link-time optimisation, in a quarter of the time, and comes out
    # larger: size is what that optimisation is for. The machine's page and the money test keep the
    # shipped link.
    target_link_options(${target} PRIVATE ${MOLVENDRA_WEB_EXCEPTIONS}
      "$<IF:$<BOOL:$<TARGET_PROPERTY:MOLVENDRA_TEST_PROGRAM>>,-O1,-flto;$<$<CONFIG:Release>:-Oz>>")
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND MOLVENDRA_PROGRAM)
    # Linux programs carry the package's hardening and more, the libraries they link included
    # (cmake/Hardening.cmake); the static money builds go without.
    molvendra_harden(${target})
  endif()
endfunction()

# Fails the configuration when a library or program below DIR was given neither function (Qt's
# object libraries of compiled resources aside).
function(molvendra_check_settings dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(set ${target} MOLVENDRA_SETTINGS)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$" AND NOT set
       AND NOT target MATCHES "_resources_[0-9]+$")
      message(FATAL_ERROR "${target} (${dir}) is given no molvendra_settings or molvendra_program_settings")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${subdir}")
    if(relative MATCHES "^(src|tests|bench|installer|fuzz)(/|$)")
      molvendra_check_settings("${subdir}")
    endif()
  endforeach()
endfunction()
