# molvendra_add_program(TARGET [ICON FILE] [FOLDER DIR] SOURCES file... [LIBRARIES lib...]
#                       [LAYOUTS class file...])
# A window program of ours on the build's platform: TARGET made of SOURCES, linked with LIBRARIES,
# the component layer and the platform, carrying the LAYOUTS (molvendra_embed_layouts) and the ICON
# as its platform keeps them (molvendra_platform_program, src/platform/<platform>/CMakeLists.txt).
# FOLDER is where a web build puts the page.
function(molvendra_add_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ICON;FOLDER" "SOURCES;LIBRARIES;LAYOUTS")
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} components runtime platform)
  molvendra_program_settings(${target})
  if(arg_LAYOUTS)
    molvendra_embed_layouts(${target} ${arg_LAYOUTS})
  endif()
  if(arg_ICON)
    get_filename_component(arg_ICON "${arg_ICON}" ABSOLUTE)
  endif()
  if(NOT arg_FOLDER)
    set(arg_FOLDER "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  molvendra_platform_program(${target} "${arg_ICON}" "${arg_FOLDER}")
endfunction()
