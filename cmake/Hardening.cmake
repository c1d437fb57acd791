# molvendra_harden(TARGET): builds the program TARGET and every library of this project it is made of
# with Debian's hardening flags (those of dpkg-buildflags with hardening=+all) and those that Debian 12's
# dpkg does not give yet: a position-independent executable, the stack protector, _FORTIFY_SOURCE=3
# where the compiler supports it (else 2), stack clash protection, control-flow protection (x86), full
# RELRO with immediate binding and no executable stack. The same for the user's build (scripts/run.sh,
# cmake --install build) as for the package's; `hardening-check` reports every line "yes"
# (tests/package/hardening.sh).
#
# Only Linux builds with GCC or Clang: the Windows and the web builds are hardened in their own way.
# The libraries are found by following TARGET's links once every target of the build is defined.
include_guard(GLOBAL)
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

function(molvendra_harden target)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  # A deferred call reads its arguments' variables when it runs: the name goes in as it is now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _molvendra_harden_links [[${target}]])")
endfunction()

# What the compiler supports, checked once per build folder.
macro(_molvendra_hardening_checks)
  if(NOT DEFINED MOLVENDRA_FORTIFY_LEVEL)
    # Level 3 needs the compiler's dynamic object sizes (GCC 12, Clang 9) and glibc 2.34; glibc
    # takes a level it cannot give as 2 without saying so, so the level it gives is what counts.
    # Defined in the source: the flags of a package build define a level of their own.
    set(CMAKE_REQUIRED_FLAGS "-O2")
    check_cxx_source_compiles([=[
      #undef _FORTIFY_SOURCE
      #define _FORTIFY_SOURCE 3
      #include <cstring>
      #if !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < 3
      #error no level 3
      #endif
      int main() { return 0; }]=] MOLVENDRA_HAS_FORTIFY_3)
    unset(CMAKE_REQUIRED_FLAGS)
    if(MOLVENDRA_HAS_FORTIFY_3)
      set(MOLVENDRA_FORTIFY_LEVEL 3 CACHE INTERNAL "")
    else()
      set(MOLVENDRA_FORTIFY_LEVEL 2 CACHE INTERNAL "")
    endif()
    check_cxx_compiler_flag(-fstack-clash-protection MOLVENDRA_HAS_STACK_CLASH_PROTECTION)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
      check_cxx_compiler_flag(-fcf-protection MOLVENDRA_HAS_CF_PROTECTION)
    endif()
    check_pie_supported(LANGUAGES CXX)
  endif()
endmacro()

function(_molvendra_harden_links target)
  _molvendra_hardening_checks()
  # The package's flags make format-security warnings errors; a user's build warns only, as it
  # does for every warning (MOLVENDRA_WERROR).
  set(options -fstack-protector-strong -Wformat -Wformat-security)
  if(MOLVENDRA_HAS_STACK_CLASH_PROTECTION)
    list(APPEND options -fstack-clash-protection)
  endif()
  if(MOLVENDRA_HAS_CF_PROTECTION)
    list(APPEND options -fcf-protection)
  endif()
  # After any level the package's flags define; glibc fortifies only optimised code and warns
  # about the rest, so a Debug build goes without.
  list(APPEND options "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${MOLVENDRA_FORTIFY_LEVEL}>")

  # The target and, through its links, every library of this project it is made of.
  set(pending ${target})
  set(done)
  while(pending)
    list(POP_FRONT pending each)
    if(each IN_LIST done)
      continue()
    endif()
    list(APPEND done ${each})
    get_target_property(type ${each} TYPE)
    set(links)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES SOURCES INTERFACE_SOURCES)
      get_target_property(values ${each} ${property})
      if(values)
        list(APPEND links ${values})
      endif()
    endforeach()
    foreach(link IN LISTS links)
      # $<TARGET_OBJECTS:name> and $<LINK_ONLY:name> name a library; other expressions do not.
      if(link MATCHES "^\\$<(TARGET_OBJECTS|LINK_ONLY):([^>$]+)>$")
        set(link ${CMAKE_MATCH_2})
      endif()
      if(TARGET ${link})
        get_target_property(imported ${link} IMPORTED)
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(NOT imported AND NOT aliased)
          list(APPEND pending ${link})
        endif()
      endif()
    endforeach()
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      target_compile_options(${each} PRIVATE ${options})
      set_target_properties(${each} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
  endwhile()

  # A position-independent executable, its relocations read-only and bound at start, its stack
  # not executable.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
endfunction()
