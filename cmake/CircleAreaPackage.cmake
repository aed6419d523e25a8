# The Debian package: `cpack -G DEB` in the build folder makes
# circle-area_<version>_<arch>.deb from what `cmake --install` installs.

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
# A static binary needs no libraries; a dynamic one gets its dependencies
# from dpkg-shlibdeps (Debian package dpkg-dev).
if(NOT CIRCLE_AREA_STATIC_LINK)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
