# Installs the desktop entry (run by `cmake --install`, see Install.cmake). The entry names the
# program by its bare name only where every session's search path finds it, /usr/bin; installed
# elsewhere (~/.local above all) it names the installed path, or launchers drop the entry until
# the next login, if not for good (TryExec) or start nothing (Exec).
#
# In: VELTORA_ENTRY (the configured entry), VELTORA_ENTRY_PROGRAM (the program's file name),
# VELTORA_ENTRY_BINDIR and VELTORA_ENTRY_DESTINATION (relative to the prefix).

set(_entry "${VELTORA_ENTRY}")
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(_path "${CMAKE_INSTALL_PREFIX}/${VELTORA_ENTRY_BINDIR}/${VELTORA_ENTRY_PROGRAM}")
  # Exec's quoting has escapes for these; a prefix holding them is not worth them.
  if(_path MATCHES "[\"`$%\\\n]")
    message(FATAL_ERROR "the desktop entry cannot name a program installed as ${_path}")
  endif()
  # Exec splits its value into words: a path with a reserved character is one quoted word.
  set(_word "${_path}")
  if(_path MATCHES "[] \t'<>~|&;*?#()[]")
    set(_word "\"${_path}\"")
  endif()
  file(READ "${_entry}" _text)
  string(REPLACE "\nExec=${VELTORA_ENTRY_PROGRAM}\n" "\nExec=${_word}\n" _text "${_text}")
  string(REPLACE "\nTryExec=${VELTORA_ENTRY_PROGRAM}\n" "\nTryExec=${_path}\n" _text "${_text}")
  get_filename_component(_name "${_entry}" NAME)
  get_filename_component(_folder "${_entry}" DIRECTORY)
  set(_entry "${_folder}/installed/${_name}")
  file(WRITE "${_entry}" "${_text}")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${VELTORA_ENTRY_DESTINATION}" TYPE FILE
  FILES "${_entry}")
