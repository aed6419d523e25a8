# The release tarball, target `dist`: circle-area-<version>.tar.gz in the
# build folder, made by `git archive` from the commit checked out, so it holds
# exactly the tracked files, under circle-area-<version>/, each with the
# commit's time: two checkouts of one commit give the same bytes. Without
# git the target is there and says what it needs.
find_package(Git QUIET)
set(_dist ${PROJECT_NAME}-${PROJECT_VERSION})
if(GIT_FOUND)
  add_custom_target(dist
    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} archive --format=tar.gz
      --prefix=${_dist}/ -o ${PROJECT_BINARY_DIR}/${_dist}.tar.gz HEAD
    COMMENT "Making ${_dist}.tar.gz from the commit checked out"
    VERBATIM)
else()
  add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -E echo "dist: making ${_dist}.tar.gz needs git (Debian package git): install it, then configure again"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
