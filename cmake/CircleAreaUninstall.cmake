# The `uninstall` target removes what the last install of this build into the
# same DESTDIR put there: its files, then the folders that it made, once they
# are empty; a folder that was there before stays. Each DESTDIR has a record
# of its own, which holds the paths without it, so a staged uninstall never
# touches the real prefix, nor the real one the stage.
#
# Included from CMakeLists.txt it defines circle_area_uninstall(); run with
# `cmake -DBUILD=DIR -P` it does the removing.

# _circle_area_record(VAR BUILD_DIR): the record of installs into $DESTDIR.
function(_circle_area_record var build)
  if("$ENV{DESTDIR}" STREQUAL "")
    set(${var} "${build}/uninstall-record.txt" PARENT_SCOPE)
  else()
    string(MD5 hash "$ENV{DESTDIR}")
    set(${var} "${build}/uninstall-record-${hash}.txt" PARENT_SCOPE)
  endif()
endfunction()

if(CIRCLE_AREA_RECORD_ONLY)
  return()
endif()

if(NOT BUILD)
  # circle_area_uninstall(DIR...): call before the install rules; DIR are
  # their destinations. Adds the rules that keep the record, and the target.
  function(circle_area_uninstall)
    set(dirs "")
    foreach(dir IN LISTS ARGN)
      string(APPEND dirs " [[${dir}]]")
    endforeach()
    # First: which of the destinations, and of the folders above them, are
    # not there yet.
    install(CODE "
      set(_circle_area_made \"\")
      foreach(_dir IN ITEMS ${dirs})
        cmake_path(ABSOLUTE_PATH _dir BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\" NORMALIZE)
        while(NOT _dir STREQUAL \"/\" AND NOT IS_DIRECTORY \"\$ENV{DESTDIR}\${_dir}\")
          list(APPEND _circle_area_made \"\${_dir}/\")
          cmake_path(GET _dir PARENT_PATH _dir)
        endwhile()
      endforeach()")
    # Last, after every other rule: the record.
    cmake_language(EVAL CODE "
      cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _circle_area_record_rule)")
    add_custom_target(uninstall
      COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      COMMENT "Removing what the last install put there"
      VERBATIM)
  endfunction()

  # The files and the folders made, the deepest first. An earlier install by
  # another user (root, say) may own the old record; in a build folder of
  # ours it can still be removed.
  function(_circle_area_record_rule)
    install(CODE "
      set(CIRCLE_AREA_RECORD_ONLY ON)
      include([[${CMAKE_CURRENT_FUNCTION_LIST_FILE}]])
      _circle_area_record(_record [[${PROJECT_BINARY_DIR}]])
      list(REMOVE_DUPLICATES _circle_area_made)
      list(SORT _circle_area_made ORDER DESCENDING)
      list(JOIN CMAKE_INSTALL_MANIFEST_FILES \"\\n\" _files)
      list(JOIN _circle_area_made \"\\n\" _dirs)
      file(REMOVE \"\${_record}\")
      file(WRITE \"\${_record}\" \"\${_files}\\n\${_dirs}\\n\")")
  endfunction()
  return()
endif()

_circle_area_record(record "${BUILD}")
if(NOT EXISTS "${record}")
  message(FATAL_ERROR "uninstall: ${record} not found: nothing was installed from this build into DESTDIR '$ENV{DESTDIR}'")
endif()
file(STRINGS "${record}" entries)
foreach(entry IN LISTS entries)
  set(path "$ENV{DESTDIR}${entry}")
  if(entry MATCHES "/$")
    file(GLOB left LIST_DIRECTORIES true "${path}*" "${path}.*")
    if(IS_DIRECTORY "${path}" AND NOT left)
      message(STATUS "Removing folder: ${path}")
      file(REMOVE_RECURSE "${path}")
    endif()
  elseif(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
  else()
    message(STATUS "Not there: ${path}")
  endif()
endforeach()
