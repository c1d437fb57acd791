# Run by `cmake --install`: writes the desktop entry with the installed program's absolute path, so
# the menu starts it whether the prefix's bin folder is on PATH (/usr) or not (~/.local).
# Given: DESKTOP_IN, STAGED (where the entry is written first), PROGRAM_DIR (absolute, or relative to
# the prefix), PROGRAM_NAME, DESTINATION (relative to the prefix).
if(IS_ABSOLUTE "${PROGRAM_DIR}")
  set(program "${PROGRAM_DIR}/${PROGRAM_NAME}")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${PROGRAM_DIR}/${PROGRAM_NAME}")
endif()
cmake_path(NORMAL_PATH program)

# Exec is a command line: a path with reserved characters goes in double quotes, in which " ` $ and \
# take a backslash; the value itself then doubles every backslash, and % is written %%.
set(exec "${program}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
# TryExec is a plain path.
string(REPLACE "\\" "\\\\" tryexec "${program}")

file(READ "${DESKTOP_IN}" entry)
string(REPLACE "@MOLVENDRA_EXEC@" "${exec}" entry "${entry}")
string(REPLACE "@MOLVENDRA_PROGRAM@" "${tryexec}" entry "${entry}")
file(WRITE "${STAGED}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${DESTINATION}" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES "${STAGED}")
