# CPack settings for the Debian package "baselore", built from the install
# rules beside this file (scripts/package.sh runs it). Library dependencies
# come from dpkg-shlibdeps; the rest are named here: the window loads its SVG
# icon through Qt's SVG icon engine, a plugin no linker sees.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME baselore)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Baselore developers")
set(CPACK_PACKAGE_CONTACT "Baselore maintainers <maintainers@baselore.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "test bench for converting very long integers between bases")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://baselore.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET baselore)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
  # The window asks for Arial; Liberation Sans has its metrics.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
endif()

include(CPack)
