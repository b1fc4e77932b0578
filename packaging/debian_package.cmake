# CPack settings for the Debian package "baselore" (the programs), built
# from the install rules beside this file (scripts/package.sh runs it); the
# library's packages come from library_packages.cmake, in the same run.
# Library dependencies come from dpkg-shlibdeps; the rest are named here:
# the window loads its SVG icon through Qt's SVG icon engine, a plugin no
# linker sees.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME baselore)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Baselore developers")
set(CPACK_PACKAGE_CONTACT "Baselore maintainers <maintainers@baselore.example>")
# Every package's description names its own summary on its first line.
file(READ ${CMAKE_CURRENT_LIST_DIR}/description.txt description)
set(CPACK_DEBIAN_BASELORE_DESCRIPTION "test bench for converting very long integers between bases\n${description}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_BASELORE_PACKAGE_NAME baselore)
set(CPACK_DEBIAN_BASELORE_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://baselore.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A shlibs file for the package that holds a shared library (libbaselore1).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
if(TARGET baselore)
  set(CPACK_DEBIAN_BASELORE_PACKAGE_DEPENDS libqt6svg6)
  # The window asks for Arial; Liberation Sans has its metrics.
  set(CPACK_DEBIAN_BASELORE_PACKAGE_RECOMMENDS fonts-liberation)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/library_packages.cmake)
include(CPack)
