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

# The QTest suites of the Qt build run on Qt's offscreen platform under a German setting; the
# platform set-up is the program's own (PreparePlatform, UseClassicStyle). A suite on a real X server
# of its own with a window manager gets the same setting, the label x11 and two processors, for the
# X server and the suite.
set(MOLVENDRA_TEST_ENV QT_QPA_PLATFORM=offscreen LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8)
set(MOLVENDRA_X11_ENV LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8)

# molvendra_test(NAME [NO_TEST]): the QTest suite NAME.cpp in the calling directory as the program
# NAME, and the offscreen test NAME that runs it; NO_TEST: the program alone, for a suite that runs
# only on a desktop (molvendra_x11_test).
function(molvendra_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_TEST" "" "")
  add_executable(${name} ${name}.cpp)
  molvendra_test_sources(${name}.cpp)
  molvendra_program_settings(${name})
  target_link_libraries(${name} PRIVATE molvendra_test_support)
  if(NOT arg_NO_TEST)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${MOLVENDRA_TEST_ENV}" TIMEOUT 300)
  endif()
endfunction()

# molvendra_x11_test(NAME [DESKTOP SCRIPT] COMMAND...): COMMAND on an X server and window manager of
# its own, started by SCRIPT of tests/ (with-x-server.sh unless told).
function(molvendra_x11_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESKTOP" "")
  if(NOT arg_DESKTOP)
    set(arg_DESKTOP with-x-server.sh)
  endif()
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/${arg_DESKTOP} ${arg_UNPARSED_ARGUMENTS})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${MOLVENDRA_X11_ENV}" TIMEOUT 300 LABELS x11 PROCESSORS 2)
endfunction()
