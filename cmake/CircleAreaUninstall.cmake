# The `uninstall` target removes what the last install of this build put
# there. Like the install, it honours DESTDIR: the record holds the paths
# without it, so a staged uninstall never touches the real prefix.
# Directories are left in place.
#
# The record is written by the last install rule, so include this after
# every install(). CMake's own install_manifest.txt would not do: cpack
# overwrites it with the paths of each package it makes, which are a
# package's, not an install's.
#
# Included from CMakeLists.txt it adds the rule and the target; run with
# `cmake -DRECORD=FILE -P` it does the removing.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(_record ${PROJECT_BINARY_DIR}/uninstall-record.txt)
  install(CODE "
    if(NOT \"\$ENV{DESTDIR}\" MATCHES \"/_CPack_Packages/\")
      list(JOIN CMAKE_INSTALL_MANIFEST_FILES \"\\n\" _files)
      file(WRITE \"${_record}\" \"\${_files}\\n\")
    endif()")
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DRECORD=${_record} -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Removing what the last install put there"
    VERBATIM)
  return()
endif()

if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "uninstall: ${RECORD} not found: nothing was installed from this build")
endif()
file(STRINGS "${RECORD}" files)
foreach(file IN LISTS files)
  set(path "$ENV{DESTDIR}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
  else()
    message(STATUS "Not there: ${path}")
  endif()
endforeach()
