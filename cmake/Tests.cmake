# How a test program of ours becomes a CTest test in each build. CTest only runs: every program a
# test needs is built by the build (CMakePresets.json), everything else is installed by
# scripts/setup.sh. A test that keeps several processes busy at once (an X server, a window manager,
# the program, a browser, Wine) says how many processors it takes (PROCESSORS), so that `ctest -j`
# on a small machine starts fewer beside it.

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(MOLVENDRA_WINDOWS_ARCH i686)
  else()
    set(MOLVENDRA_WINDOWS_ARCH x86_64)
  endif()
  set(MOLVENDRA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH
    "The Wine prefix that every Windows test starts from a copy of (both Windows builds may share it)")
endif()

# molvendra_test_sources(FILE...): sources of a test's own, in the calling directory, compiled
# without optimisation: optimising them took a third of the time the builds spent on the tests, and
# they are not what is tested. The program's sources that a suite compiles in (U_form.cpp), the
# libraries and the money test keep the program's flags. Fortification needs optimisation.
function(molvendra_test_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-O0;-U_FORTIFY_SOURCE")
endfunction()

# molvendra_gtest_suite(TARGET NAME [LABEL...]): TARGET, a Google Test program, as the test of NAME:
# natively (TARGET), as a Windows program under Wine in a prefix of its own (windows_NAME_ARCH), or as
# WebAssembly under node (web_NAME).
function(molvendra_gtest_suite target name)
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  molvendra_program_settings(${target})
  if(WIN32)
    set(test windows_${name}_${MOLVENDRA_WINDOWS_ARCH})
    # Its exit code alone proves nothing under Wine: gtest.sh reads the result file it writes.
    add_test(NAME ${test} COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/gtest.sh $<TARGET_FILE:${target}> ${MOLVENDRA_WINE_PREFIX})
    # Wine and its server: two processors.
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED windows_prefix LABELS "windows;${ARGN}" PROCESSORS 2)
  elseif(EMSCRIPTEN)
    target_link_options(${target} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
    set(test web_${name})
    add_test(NAME ${test} COMMAND ${target})
    set_tests_properties(${test} PROPERTIES LABELS "web;${ARGN}")
  else()
    set(test ${target})
    add_test(NAME ${test} COMMAND ${target})
    if(ARGN)
      set_tests_properties(${test} PROPERTIES LABELS "${ARGN}")
    endif()
  endif()
  set_tests_properties(${test} PROPERTIES TIMEOUT 300)
endfunction()
