# The release: its version and date are those of the top entry of the change
# history (Debian changelog format), so that each is written once.
#
# Sets CIRCLE_AREA_VERSION; CIRCLE_AREA_EPOCH, the SOURCE_DATE_EPOCH given in
# the environment or else the top entry's date, in seconds since 1970; and
# CIRCLE_AREA_DATE, that day as YYYY-MM-DD in UTC. Runs before project().

cmake_path(SET _changelog NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_changelog})

file(STRINGS ${_changelog} _heading REGEX "^circle-area \\(" LIMIT_COUNT 1)
if(NOT _heading MATCHES "^circle-area \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "changelog: no version in the top entry: '${_heading}'")
endif()
set(CIRCLE_AREA_VERSION ${CMAKE_MATCH_1})

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CIRCLE_AREA_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  file(STRINGS ${_changelog} _trailer REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" _date "${_trailer}")
  execute_process(COMMAND date -u -d "${_date}" +%s
    OUTPUT_VARIABLE CIRCLE_AREA_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _failed)
  if(_failed)
    message(FATAL_ERROR "changelog: no date in the top entry: '${_trailer}'")
  endif()
endif()
execute_process(COMMAND date -u -d "@${CIRCLE_AREA_EPOCH}" +%Y-%m-%d
  OUTPUT_VARIABLE CIRCLE_AREA_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
