# The Debian package: `cpack -G DEB` in the build folder makes
# circle-area_<version>_<arch>.deb from what `cmake --install` installs, with
# the copyright file and the change history that Debian asks for. Packages of
# one source are byte-identical: file times are the release's date, and
# directories are 0755 whatever the umask.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
circle-area prints a banner, asks for the radius of a circle in inches,
reads one number from standard input and prints the area in square inches,
computed with PI = 3.14159. Its output is exact to the byte, for the
scripts and graders that compare it.]])
set(CPACK_PACKAGE_CONTACT "circle-area maintainers <maintainers@users.noreply.c-seed-f8987212.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The release tarball, `package_source`: circle-area-<version>.tar.gz, the
# tracked files under circle-area-<version>/. Outside a git checkout (in an
# unpacked tarball, say) it is every file but the build folders.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "^${PROJECT_BINARY_DIR}/" "^${PROJECT_SOURCE_DIR}/build[^/]*/")
find_package(Git QUIET)

# Read by cpack for each package it makes. The time of every file in a
# package is the release's, fixed when configuring (SOURCE_DATE_EPOCH, or
# else the date of the change history's top entry), as the manual page's
# date is. For the tarball, git names what is not tracked, as cpack runs.
file(CONFIGURE OUTPUT CircleAreaCPackOptions.cmake CONTENT [[
set(ENV{SOURCE_DATE_EPOCH} @CIRCLE_AREA_EPOCH@)
if(CPACK_GENERATOR STREQUAL "TGZ" AND EXISTS "@GIT_EXECUTABLE@")
  execute_process(COMMAND "@GIT_EXECUTABLE@" -C "@PROJECT_SOURCE_DIR@" ls-files --others --directory
    OUTPUT_VARIABLE untracked OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE not_git ERROR_QUIET)
  if(NOT not_git)
    string(REPLACE "\n" ";" untracked "${untracked}")
    foreach(path IN LISTS untracked)
      string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" path "${path}")
      list(APPEND CPACK_IGNORE_FILES "^@PROJECT_SOURCE_DIR@/${path}")
    endforeach()
  endif()
endif()
]] @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CircleAreaCPackOptions.cmake)

# A static binary needs no libraries, but carries code of the C and C++
# runtimes, whose licences the copyright file then gives too; lintian takes
# it for a shared library. A dynamic one gets its dependencies from
# dpkg-shlibdeps (Debian packages dpkg-dev and file).
set(CIRCLE_AREA_RUNTIME_COPYRIGHT "")
if(CIRCLE_AREA_STATIC_LINK)
  file(READ ${CMAKE_CURRENT_LIST_DIR}/copyright-static CIRCLE_AREA_RUNTIME_COPYRIGHT)
  string(APPEND CIRCLE_AREA_RUNTIME_COPYRIGHT "\n")
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME circle-area)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian's packaging strips .comment (compiler versions) with the symbols.
string(CONFIGURE [[
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "@CMAKE_OBJCOPY@" --remove-section=.comment
      "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/circle-area"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
]] strip_comment @ONLY)
install(CODE "${strip_comment}")
include(CPack)
