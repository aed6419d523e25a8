# The `uninstall` target removes what the last `cmake --install` of this build
# put there, as listed in its install_manifest.txt. Like the install, it
# honours DESTDIR: the manifest holds the paths without it, so a staged
# uninstall never touches the real prefix. Directories are left in place.
#
# Included from CMakeLists.txt it adds the target; run with
# `cmake -DMANIFEST=FILE -P` it does the removing.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
      -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Removing what the last install put there"
    VERBATIM)
  return()
endif()

if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "uninstall: ${MANIFEST} not found: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  set(path "$ENV{DESTDIR}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
  else()
    message(STATUS "Not there: ${path}")
  endif()
endforeach()
