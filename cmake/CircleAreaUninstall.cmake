# The `uninstall` target removes what the last install of this build into the
# same DESTDIR put there: its files, then the folders below the prefix that it
# made. A folder goes only with `rmdir`, which fails on one that is not empty,
# so no record, however wrong, can delete a file that is not named in it; and
# the prefix, and what is above it, are never removed. Each DESTDIR has a
# record of its own, which holds the paths without it, so a staged uninstall
# never touches the real prefix, nor the real one the stage.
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
    # First: which of the destinations, and of the folders above them up to
    # the prefix, are not there yet.
    install(CODE "
      cmake_path(SET _circle_area_prefix NORMALIZE \"\${CMAKE_INSTALL_PREFIX}\")
      string(REGEX REPLACE \"(.)/+$\" \"\\\\1\" _circle_area_prefix \"\${_circle_area_prefix}\")
      set(_circle_area_made \"\")
      foreach(_dir IN ITEMS ${dirs})
        cmake_path(ABSOLUTE_PATH _dir BASE_DIRECTORY \"\${_circle_area_prefix}\" NORMALIZE)
        string(REGEX REPLACE \"(.)/+$\" \"\\\\1\" _dir \"\${_dir}\")
        while(NOT _dir STREQUAL _circle_area_prefix AND NOT _dir STREQUAL \"/\"
              AND NOT IS_DIRECTORY \"\$ENV{DESTDIR}\${_dir}\")
          list(APPEND _circle_area_made \"folder \${_dir}\")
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

  # The prefix, the files and the folders made, the deepest first. An earlier install by
  # another user (root, say) may own the old record; in a build folder of
  # ours it can still be removed.
  function(_circle_area_record_rule)
    install(CODE "
      set(CIRCLE_AREA_RECORD_ONLY ON)
      include([[${CMAKE_CURRENT_FUNCTION_LIST_FILE}]])
      _circle_area_record(_record [[${PROJECT_BINARY_DIR}]])
      list(REMOVE_DUPLICATES _circle_area_made)
      list(SORT _circle_area_made ORDER DESCENDING)
      list(TRANSFORM CMAKE_INSTALL_MANIFEST_FILES PREPEND \"file \" OUTPUT_VARIABLE _files)
      list(JOIN _files \"\\n\" _files)
      list(JOIN _circle_area_made \"\\n\" _dirs)
      file(REMOVE \"\${_record}\")
      file(WRITE \"\${_record}\" \"prefix \${_circle_area_prefix}\\n\${_files}\\n\${_dirs}\\n\")")
  endfunction()
  return()
endif()

_circle_area_record(record "${BUILD}")
if(NOT EXISTS "${record}")
  message(FATAL_ERROR "uninstall: ${record} not found: nothing was installed from this build into DESTDIR '$ENV{DESTDIR}'")
endif()
file(STRINGS "${record}" entries)
list(POP_FRONT entries prefix)
if(NOT prefix MATCHES "^prefix (/.*)$")
  message(FATAL_ERROR "uninstall: ${record} does not start with the prefix")
endif()
set(prefix "${CMAKE_MATCH_1}")
foreach(entry IN LISTS entries)
  if(entry MATCHES "^file (/.*)$")
    set(path "$ENV{DESTDIR}${CMAKE_MATCH_1}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      message(STATUS "Removing: ${path}")
      file(REMOVE "${path}")
    else()
      message(STATUS "Not there: ${path}")
    endif()
  elseif(entry MATCHES "^folder (/.*)$")
    set(folder "${CMAKE_MATCH_1}")
    set(path "$ENV{DESTDIR}${folder}")
    cmake_path(IS_PREFIX prefix "${folder}" NORMALIZE below)
    if(NOT below OR folder STREQUAL prefix)
      message(STATUS "Keeping folder, not below the prefix ${prefix}: ${path}")
    elseif(IS_DIRECTORY "${path}")
      execute_process(COMMAND rmdir -- "${path}" RESULT_VARIABLE kept ERROR_VARIABLE why
        ERROR_STRIP_TRAILING_WHITESPACE)
      if(kept)
        message(STATUS "Keeping folder: ${why}")
      else()
        message(STATUS "Removed folder: ${path}")
      endif()
    endif()
  else()
    message(FATAL_ERROR "uninstall: ${record} holds a line that is neither a file nor a folder: ${entry}")
  endif()
endforeach()
