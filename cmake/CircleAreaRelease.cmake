# The release: its version and date are those of the top entry of
# debian/changelog, so that each is written once; dpkg-parsechangelog reads
# them.
#
# Sets CIRCLE_AREA_VERSION; CIRCLE_AREA_EPOCH, the SOURCE_DATE_EPOCH given in
# the environment or else the top entry's time, in seconds since 1970; and
# CIRCLE_AREA_DATE, that day as YYYY-MM-DD in UTC. Runs before project().

cmake_path(SET _changelog NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_changelog})
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(NOT DPKG_PARSECHANGELOG)
  message(FATAL_ERROR "dpkg-parsechangelog not found, which reads the version: apt-get install dpkg-dev")
endif()

# _changelog_field(VAR FIELD): FIELD of the top entry.
function(_changelog_field var field)
  execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${_changelog} -S ${field}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

_changelog_field(CIRCLE_AREA_VERSION Version)
if(NOT CIRCLE_AREA_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "debian/changelog: the top entry's version '${CIRCLE_AREA_VERSION}' is not MAJOR.MINOR.PATCH")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CIRCLE_AREA_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  _changelog_field(CIRCLE_AREA_EPOCH Timestamp)
endif()
execute_process(COMMAND date -u -d "@${CIRCLE_AREA_EPOCH}" +%Y-%m-%d
  OUTPUT_VARIABLE CIRCLE_AREA_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
