# molvendra_broken_layout(OUTPUT): writes OUTPUT, the program's own layout with one button more that
# its window class does not have, derived from it again whenever it changes. The broken-layout test
# programs of the Linux and the Windows build carry it.
function(molvendra_broken_layout output)
  set(layout ${PROJECT_SOURCE_DIR}/src/app/U_form.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${layout})
  file(READ ${layout} broken)
  string(JSON controls LENGTH "${broken}" controls)
  string(JSON broken SET "${broken}" controls ${controls} [=[
    {"object": "B_Unknown", "class": "TButton", "properties": [
      ["Left", 264], ["Top", 288], ["Width", 201], ["Height", 25], ["Caption", "?"]]}]=])
  file(WRITE ${output}.new "${broken}")
  file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
endfunction()
