# molvendra_notices(TARGET)
# The shipped program carries the notices of what it is made from (notices/parts.txt): its link
# lists every library and object it takes (--trace, into TARGET's folder as notices-trace.txt), the
# depfiles every header compiled, and the build fails when one of them belongs to no part that
# parts.txt names for this build's artefact. On Windows the notices land beside the program as
# NOTICES.txt (Windows line ends), on the web as notices.html in the site. The Linux program's notices are the package's
# (debian/copyright, checked in debian/rules against what the compiler read).
set(MOLVENDRA_NOTICES_PYTHON /usr/bin/python3 CACHE FILEPATH "Python for notices/notices.py")
set(MOLVENDRA_NOTICES ${PROJECT_SOURCE_DIR}/notices/notices.py CACHE INTERNAL "")
file(GLOB MOLVENDRA_NOTICE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/notices/*.txt)
# The licences that Debian's packages install and the notices take word for word ("@licence FILE"),
# those of this machine: each build reads only its own artefact's.
set(licences "")
foreach(notice ${MOLVENDRA_NOTICE_FILES})
  file(STRINGS ${notice} lines REGEX "^@licence ")
  foreach(line ${lines})
    string(REGEX REPLACE "^@licence ([^ ]+).*" "\\1" licence "${line}")
    if(EXISTS ${licence})
      list(APPEND licences ${licence})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES licences)
set(MOLVENDRA_NOTICE_FILES ${MOLVENDRA_NOTICE_FILES} ${licences} ${PROJECT_SOURCE_DIR}/LICENSE ${MOLVENDRA_NOTICES}
    CACHE INTERNAL "")

function(molvendra_notices target)
  if(MOLVENDRA_PLATFORM STREQUAL "win32")
    set(artefact windows)
  elseif(MOLVENDRA_PLATFORM STREQUAL "web")
    set(artefact web)
  else()
    return()
  endif()
  set(trace ${CMAKE_CURRENT_BINARY_DIR}/notices-trace.txt)
  target_link_options(${target} PRIVATE -Wl,--trace)
  # Before the build's own launcher, if it has one.
  set(launcher ${MOLVENDRA_NOTICES_PYTHON} ${MOLVENDRA_NOTICES} trace ${trace} ${CMAKE_CXX_LINKER_LAUNCHER})
  set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER "${launcher}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${MOLVENDRA_NOTICE_FILES})
  # And the headers it was compiled from, by their Debian packages: a library of headers only
  # leaves no trace in the link.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${MOLVENDRA_NOTICES_PYTHON} ${MOLVENDRA_NOTICES} check link ${artefact} ${trace} ${CMAKE_BINARY_DIR}
    COMMAND ${MOLVENDRA_NOTICES_PYTHON} ${MOLVENDRA_NOTICES} check headers ${artefact} ${CMAKE_BINARY_DIR}/src
    VERBATIM)
  if(artefact STREQUAL "windows")
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${MOLVENDRA_NOTICES_PYTHON} ${MOLVENDRA_NOTICES} text windows $<TARGET_FILE_DIR:${target}>/NOTICES.txt --crlf
      VERBATIM)
  else()
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${MOLVENDRA_NOTICES_PYTHON} ${MOLVENDRA_NOTICES} html web $<TARGET_FILE_DIR:${target}>/notices.html
      VERBATIM)
  endif()
endfunction()
