# molvendra_embed_layouts(TARGET CLASS FILE [CLASS FILE]...): the window layouts that TARGET carries,
# each under the name of its form class; TARGET a program, or an interface library that passes them
# on to the programs linking it.
#
# On Windows they are RCDATA resources of the executable, read with FindResource: a Windows program
# keeps its resources in the executable's resource section, where Windows and every resource tool
# find them. Everywhere else (Qt, the web) each is code in a generated source that makes the layout
# with EmbeddedLayouts::Builder (src/components), so that the program reads no JSON at start; a
# layout that code cannot give exactly as ReadLayout reads it stays its text, read at start. Every
# layout carried is listed in the global property MOLVENDRA_LAYOUTS (CLASS;FILE;...), whose
# layouts the core suite compares with what ReadLayout reads from their text.
#
# molvendra_broken_layout(OUTPUT): writes OUTPUT, the program's own layout with one button more that
# its window class does not have, derived from it again whenever it changes.

# molvendra_layout_code(VAR NAME CLASS FILE): sets VAR to a C++ function NAME() that makes the layout
# of CLASS in FILE, or to nothing where it stays text. ReadLayout decides every layout it rejects,
# with its own message; so here only what it would read as it is becomes code.
function(molvendra_layout_code var name class file)
  set(${var} "" PARENT_SCOPE)
  file(READ "${file}" json)
  string(JSON type ERROR_VARIABLE error TYPE "${json}")
  if(error OR NOT type STREQUAL "OBJECT")
    return()
  endif()
  _molvendra_layout_member(form_class "${json}" class STRING)
  _molvendra_layout_member(form_object "${json}" object STRING)
  if(NOT form_class STREQUAL class OR form_object STREQUAL "NOTFOUND")
    return()
  endif()
  _molvendra_cxx_text(c "${class}")
  _molvendra_cxx_text(o "${form_object}")
  set(code "TLayout ${name}()\n{\n    EmbeddedLayouts::Builder layout(${c}, ${o});\n")
  _molvendra_layout_properties(lines "${json}")
  if(lines STREQUAL "NOTFOUND")
    return()
  endif()
  string(APPEND code "${lines}")
  string(JSON type ERROR_VARIABLE error TYPE "${json}" controls)
  if(NOT error AND NOT type STREQUAL "NULL")
    if(NOT type STREQUAL "ARRAY")
      return()
    endif()
    string(JSON n LENGTH "${json}" controls)
    set(i 0)
    while(i LESS n)
      string(JSON control GET "${json}" controls ${i})
      string(JSON type TYPE "${json}" controls ${i})
      if(NOT type STREQUAL "OBJECT")
        return()
      endif()
      _molvendra_layout_member(object "${control}" object STRING)
      _molvendra_layout_member(control_class "${control}" class STRING)
      _molvendra_layout_properties(lines "${control}")
      if(object STREQUAL "NOTFOUND" OR control_class STREQUAL "NOTFOUND" OR lines STREQUAL "NOTFOUND")
        return()
      endif()
      _molvendra_cxx_text(o "${object}")
      _molvendra_cxx_text(c "${control_class}")
      string(APPEND code "    layout.Control(${o}, ${c});\n${lines}")
      math(EXPR i "${i} + 1")
    endwhile()
  endif()
  string(APPEND code "    return layout.Done();\n}\n")
  set(${var} "${code}" PARENT_SCOPE)
endfunction()

# The member NAME of the object JSON, of TYPE, or NOTFOUND.
function(_molvendra_layout_member var json name type)
  string(JSON actual ERROR_VARIABLE error TYPE "${json}" ${name})
  if(error OR NOT actual STREQUAL type)
    set(${var} NOTFOUND PARENT_SCOPE)
  else()
    string(JSON value GET "${json}" ${name})
    set(${var} "${value}" PARENT_SCOPE)
  endif()
endfunction()

# The builder's calls for the "properties" of the object JSON, or NOTFOUND.
function(_molvendra_layout_properties var json)
  set(lines "")
  set(${var} NOTFOUND PARENT_SCOPE)
  string(JSON type ERROR_VARIABLE error TYPE "${json}" properties)
  if(error OR type STREQUAL "NULL")
    set(${var} "" PARENT_SCOPE)
    return()
  endif()
  if(NOT type STREQUAL "ARRAY")
    return()
  endif()
  string(JSON properties GET "${json}" properties)
  string(JSON n LENGTH "${properties}")
  set(i 0)
  while(i LESS n)
    string(JSON type TYPE "${properties}" ${i})
    if(NOT type STREQUAL "ARRAY")
      return()
    endif()
    string(JSON length LENGTH "${properties}" ${i})
    string(JSON name_type TYPE "${properties}" ${i} 0)
    if(NOT length EQUAL 2 OR NOT name_type STREQUAL "STRING")
      return()
    endif()
    string(JSON name GET "${properties}" ${i} 0)
    _molvendra_cxx_text(name "${name}")
    string(JSON type TYPE "${properties}" ${i} 1)
    string(JSON value GET "${properties}" ${i} 1)
    if(type STREQUAL "NUMBER")
      # Whole numbers within an int only: ReadLayout tells the others apart itself.
      if(NOT value MATCHES "^-?(0|[1-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?)$")
        return()
      endif()
      string(APPEND lines "    layout.Number(${name}, ${value});\n")
    elseif(type STREQUAL "BOOLEAN")
      if(value)
        string(APPEND lines "    layout.Boolean(${name}, true);\n")
      else()
        string(APPEND lines "    layout.Boolean(${name}, false);\n")
      endif()
    elseif(type STREQUAL "STRING")
      _molvendra_cxx_text(value "${value}")
      string(APPEND lines "    layout.Text(${name}, ${value});\n")
    elseif(type STREQUAL "ARRAY")
      set(items "")
      string(JSON count LENGTH "${properties}" ${i} 1)
      set(j 0)
      while(j LESS count)
        string(JSON item_type TYPE "${properties}" ${i} 1 ${j})
        if(item_type STREQUAL "STRING")
          string(JSON item GET "${properties}" ${i} 1 ${j})
          _molvendra_cxx_text(item "${item}")
        else()
          set(item nullptr)
        endif()
        if(j GREATER 0)
          string(APPEND items ", ")
        endif()
        string(APPEND items "${item}")
        math(EXPR j "${j} + 1")
      endwhile()
      string(APPEND lines "    layout.List(${name}, {${items}});\n")
    else()
      string(APPEND lines "    layout.Other(${name});\n")
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

# TEXT as a C++ string literal: its printable ASCII as it is, every other byte, a quote, a "?" and a
# backslash as \xNN, the literal broken after each such escape so that no character after it is
# taken into the escape.
function(_molvendra_cxx_text var text)
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" length)
  set(literal "\"")
  set(escaped FALSE)
  set(i 0)
  while(i LESS length)
    string(SUBSTRING "${hex}" ${i} 2 byte)
    math(EXPR code "0x${byte}")
    if(code GREATER_EQUAL 32 AND code LESS 127 AND NOT code EQUAL 34 AND NOT code EQUAL 92 AND NOT code EQUAL 63)
      if(escaped)
        string(APPEND literal "\" \"")
        set(escaped FALSE)
      endif()
      string(ASCII ${code} character)
      string(APPEND literal "${character}")
    else()
      string(APPEND literal "\\x${byte}")
      set(escaped TRUE)
    endif()
    math(EXPR i "${i} + 2")
  endwhile()
  set(${var} "${literal}\"" PARENT_SCOPE)
endfunction()

# molvendra_layout_source(DEFINITIONS_VAR ENTRY_VAR N CLASS FILE): the definitions and the
# EmbeddedLayouts::Layout entry of the N-th layout of a generated source.
function(molvendra_layout_source definitions_var entry_var n class file)
  molvendra_layout_code(code layout${n} "${class}" "${file}")
  if(code)
    set(${definitions_var} "${code}" PARENT_SCOPE)
    set(${entry_var} "{\"${class}\", layout${n}, nullptr, 0}" PARENT_SCOPE)
  else()
    # Bytes, so that no character of the layout needs escaping.
    file(READ "${file}" hex HEX)
    string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
    set(${definitions_var} "const unsigned char layout${n}[] = {${bytes}};\n" PARENT_SCOPE)
    set(${entry_var} "{\"${class}\", nullptr, layout${n}, sizeof layout${n}}" PARENT_SCOPE)
  endif()
endfunction()

function(molvendra_embed_layouts target)
  set(layouts ${ARGN})
  set(depends "")
  set(arrays "")
  set(entries "")
  set(rc "LANGUAGE 7, 1\n")
  set(n 0)
  while(layouts)
    list(POP_FRONT layouts class file)
    get_filename_component(file "${file}" ABSOLUTE)
    list(APPEND depends "${file}")
    if(WIN32)
      string(APPEND rc "${class} RCDATA \"${file}\"\n")
    else()
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
      molvendra_layout_source(definitions entry ${n} "${class}" "${file}")
      string(APPEND arrays "${definitions}")
      string(APPEND entries "    ${entry},\n")
    endif()
    set_property(GLOBAL APPEND PROPERTY MOLVENDRA_LAYOUTS "${class}" "${file}")
    math(EXPR n "${n} + 1")
  endwhile()

  if(WIN32)
    set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_layouts.rc")
    file(GENERATE OUTPUT "${source}" CONTENT "${rc}")
    set_source_files_properties("${source}" PROPERTIES OBJECT_DEPENDS "${depends}")
  else()
    set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_layouts.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Generated by cmake/Layouts.cmake from the layout files.
#include \"EmbeddedLayouts.h\"

namespace {
@arrays@
[[maybe_unused]] const bool added = EmbeddedLayouts::Add({
@entries@});
}  // namespace
" @ONLY)
  endif()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    # Compiled once; its objects reach every program that links TARGET.
    add_library(${target}_layouts OBJECT "${source}")
    molvendra_settings(${target}_layouts)
    target_link_libraries(${target}_layouts PRIVATE components)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_layouts>)
    # The objects alone do not make a program wait for them when they come through an interface
    # library: a parallel build could link before they are compiled. An interface library's own
    # dependencies are followed by everything that links it.
    add_dependencies(${target} ${target}_layouts)
  else()
    target_sources(${target} PRIVATE "${source}")
  endif()
endfunction()

function(molvendra_broken_layout output)
  set(layout "${PROJECT_SOURCE_DIR}/src/app/U_form.json")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${layout}")
  file(READ "${layout}" broken)
  string(JSON controls LENGTH "${broken}" controls)
  string(JSON broken SET "${broken}" controls ${controls} [=[
    {"object": "B_Unknown", "class": "TButton", "properties": [
      ["Left", 264], ["Top", 288], ["Width", 201], ["Height", 25], ["Caption", "?"]]}]=])
  file(WRITE "${output}.new" "${broken}")
  file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
endfunction()

# molvendra_carried_layouts_source(OUTPUT): writes OUTPUT, a source of the core suite that defines
# SuiteFiles::CarriedLayouts: every layout of MOLVENDRA_LAYOUTS, its text and its code. Called once
# every program of the build has been described (cmake_language(DEFER)).
function(molvendra_carried_layouts_source output)
  get_property(layouts GLOBAL PROPERTY MOLVENDRA_LAYOUTS)
  set(definitions "")
  set(entries "")
  set(n 0)
  while(layouts)
    list(POP_FRONT layouts class file)
    molvendra_layout_code(code layout${n} "${class}" "${file}")
    if(code)
      set(make layout${n})
    else()
      set(make nullptr)
    endif()
    file(READ "${file}" hex HEX)
    string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
    get_filename_component(name "${file}" NAME)
    _molvendra_cxx_text(name "${name}")
    string(APPEND definitions "const unsigned char text${n}[] = {${bytes}};\n${code}")
    string(APPEND entries "    {\"${class}\", ${name}, {reinterpret_cast<const char*>(text${n}), sizeof text${n}}, ${make}},\n")
    math(EXPR n "${n} + 1")
  endwhile()
  file(CONFIGURE OUTPUT "${output}" CONTENT "// Generated by cmake/Layouts.cmake from the layout files.
#include \"EmbeddedLayouts.h\"
#include \"SuiteFiles.h\"

namespace {
@definitions@
}  // namespace

const std::vector<SuiteFiles::CarriedLayout> SuiteFiles::CarriedLayouts = {
@entries@};
" @ONLY)
endfunction()
