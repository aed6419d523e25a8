# The `uninstall` target removes what the installs of this build into the
# same DESTDIR put there, one record for each prefix: their files, then the
# folders below the prefix that they made. A folder goes only with `rmdir`,
# which fails on one that is not empty, so no record, however wrong, can
# delete a file that is not named in it; and the prefix, and what is above
# it, are never removed. Each DESTDIR has records of its own, which hold the
# paths without it, so a staged uninstall never touches the real prefix, nor
# the real one the stage. A record goes once all it names is gone. The
# folders that an install makes are made 0755 whatever the umask, as the
# files are 0644 and the program 0755, so that every user can read them.
#
# The install may run as root in a build folder of a user's: each record is
# then root's, readable by all, and removable by the user, like the folder's
# other files; the manifest that CMake writes is removed first, since
# another user's could not be written over.
#
# Included from CMakeLists.txt it defines circle_area_uninstall(); run with
# `cmake -DBUILD=DIR -P` it does the removing.

# _circle_area_records(VAR BUILD_DIR): the start of the names of the records
# of installs into $DESTDIR; each record's name goes on with a hash of its
# prefix and ".txt".
function(_circle_area_records var build)
  string(MD5 hash "$ENV{DESTDIR}")
  set(${var} "${build}/uninstall-record-${hash}-" PARENT_SCOPE)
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
    # not there yet; those below the prefix are the uninstall's.
    install(CODE "
      file(REMOVE [[${PROJECT_BINARY_DIR}/install_manifest.txt]])
      cmake_path(SET _circle_area_prefix NORMALIZE \"\${CMAKE_INSTALL_PREFIX}\")
      string(REGEX REPLACE \"(.)/+$\" \"\\\\1\" _circle_area_prefix \"\${_circle_area_prefix}\")
      set(_circle_area_new \"\")
      set(_circle_area_made \"\")
      foreach(_dir IN ITEMS ${dirs})
        cmake_path(ABSOLUTE_PATH _dir BASE_DIRECTORY \"\${_circle_area_prefix}\" NORMALIZE)
        string(REGEX REPLACE \"(.)/+$\" \"\\\\1\" _dir \"\${_dir}\")
        while(NOT _dir STREQUAL \"/\" AND NOT IS_DIRECTORY \"\$ENV{DESTDIR}\${_dir}\")
          list(APPEND _circle_area_new \"\${_dir}\")
          cmake_path(IS_PREFIX _circle_area_prefix \"\${_dir}\" _below)
          if(_below AND NOT _dir STREQUAL _circle_area_prefix)
            list(APPEND _circle_area_made \"folder \${_dir}\")
          endif()
          cmake_path(GET _dir PARENT_PATH _dir)
        endwhile()
      endforeach()")
    # Last, after every other rule: the record.
    cmake_language(EVAL CODE "
      cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _circle_area_record_rule)")
    add_custom_target(uninstall
      COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      COMMENT "Removing what the installs put there"
      VERBATIM)
  endfunction()

  # The prefix, the files and the folders made, the deepest first. A record
  # of an earlier install into the same prefix is replaced.
  function(_circle_area_record_rule)
    install(CODE "
      foreach(_dir IN LISTS _circle_area_new)
        file(CHMOD \"\$ENV{DESTDIR}\${_dir}\" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
          GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
      endforeach()
      set(CIRCLE_AREA_RECORD_ONLY ON)
      include([[${CMAKE_CURRENT_FUNCTION_LIST_FILE}]])
      _circle_area_records(_record [[${PROJECT_BINARY_DIR}]])
      string(MD5 _hash \"\${_circle_area_prefix}\")
      string(APPEND _record \"\${_hash}.txt\")
      list(REMOVE_DUPLICATES _circle_area_made)
      list(SORT _circle_area_made ORDER DESCENDING)
      list(TRANSFORM CMAKE_INSTALL_MANIFEST_FILES PREPEND \"file \" OUTPUT_VARIABLE _files)
      list(JOIN _files \"\\n\" _files)
      list(JOIN _circle_area_made \"\\n\" _dirs)
      file(REMOVE \"\${_record}\")
      file(WRITE \"\${_record}\" \"prefix \${_circle_area_prefix}\\n\${_files}\\n\${_dirs}\\n\")
      file(CHMOD \"\${_record}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)")
  endfunction()
  return()
endif()

_circle_area_records(start "${BUILD}")
file(GLOB records "${start}*.txt")
if(NOT records)
  message(FATAL_ERROR "uninstall: nothing was installed from ${BUILD} into DESTDIR '$ENV{DESTDIR}'")
endif()
set(failed "")
foreach(record IN LISTS records)
  file(STRINGS "${record}" entries)
  list(POP_FRONT entries prefix)
  if(NOT prefix MATCHES "^prefix (/.*)$")
    message(FATAL_ERROR "uninstall: ${record} does not start with the prefix")
  endif()
  set(prefix "${CMAKE_MATCH_1}")
  set(left "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^file (/.*)$")
      set(path "$ENV{DESTDIR}${CMAKE_MATCH_1}")
      if(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
        message(STATUS "Not there: ${path}")
      else()
        # rm says why a file stays, where file(REMOVE) would not.
        execute_process(COMMAND rm -f -- "${path}" ERROR_VARIABLE why ERROR_STRIP_TRAILING_WHITESPACE)
        if(EXISTS "${path}" OR IS_SYMLINK "${path}")
          message(STATUS "Not removed: ${path}: ${why}")
          list(APPEND left "${path}")
        else()
          message(STATUS "Removed: ${path}")
        endif()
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
  if(left)
    list(APPEND failed ${left})
  else()
    file(REMOVE "${record}")
  endif()
endforeach()
if(failed)
  list(JOIN failed ", " failed)
  message(FATAL_ERROR "uninstall: cannot remove ${failed}: run it as the user who installed them")
endif()
