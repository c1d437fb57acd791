# How our own targets are compiled and linked, scoped to them: Google Test and Qt's generated
# targets keep their own settings. Every library of ours is passed to molvendra_settings, every
# program to molvendra_program_settings; flags for all of our code go into the first, flags of an
# executable (its linking, its file format) into the second. The top-level CMakeLists.txt checks
# that no target of ours is left out.

# CI builds with warnings as errors (.ci/run); a user's build does not, so that a newer compiler's
# new warnings do not stop it.
option(MOLVENDRA_WERROR "Treat compiler warnings as errors" OFF)

function(molvendra_settings target)
  set_target_properties(${target} PROPERTIES
    CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF MOLVENDRA_SETTINGS ON)
  # The money arithmetic relies on IEEE semantics: never relax them.
  target_compile_options(${target} PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX,C>:-Wall;-Wextra;-fno-fast-math;$<$<BOOL:${MOLVENDRA_WERROR}>:-Werror>>")
  if(EMSCRIPTEN)
    # The program catches C++ exceptions (the application's error guard); WebAssembly builds only
    # throw them unless told. Optimised for the page's weight: the machine needs no speed.
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX,C>:-fexceptions;$<$<CONFIG:Release>:-Os>>")
  endif()
endfunction()

function(molvendra_program_settings target)
  molvendra_settings(${target})
  if(WIN32)
    # One file that runs from anywhere: it imports only Windows' own DLLs. A release without symbols.
    target_link_options(${target} PRIVATE -static $<$<CONFIG:Release>:-s>)
  elseif(EMSCRIPTEN)
    target_link_options(${target} PRIVATE -fexceptions $<$<CONFIG:Release>:-Os>)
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
    if(relative MATCHES "^(src|tests|bench|installer)(/|$)")
      molvendra_check_settings("${subdir}")
    endif()
  endforeach()
endfunction()
