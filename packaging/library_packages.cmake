# CPack settings for the library's packages, beside the programs' package
# "baselore" (debian_package.cmake includes this before CPack):
# - libbaselore1: the shared library, with a shlibs file and the ldconfig
#   trigger (libbaselore1/triggers);
# - libbaselore-dev: the headers, the static library, the CMake package and
#   baselore.pc; it depends on exactly this libbaselore1, and on oneTBB's
#   -dev package that the static library needs;
# - python3-baselore: the Python package, built for this python3 version and
#   linked against libbaselore1.
# Each package carries the copyright file and changelog in its own doc folder.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(libraryPackages libbaselore1 libbaselore-dev)
if(TARGET baselore_python)
  list(APPEND libraryPackages python3-baselore)
endif()

foreach(package ${libraryPackages})
  install(FILES ${generated}/changelog.gz copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${package})
endforeach()

set(CPACK_DEBIAN_LIBBASELORE1_PACKAGE_NAME libbaselore1)
set(CPACK_DEBIAN_LIBBASELORE1_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBBASELORE1_DESCRIPTION "conversion of very long integers between bases (shared library)
libbaselore converts integers of up to hundreds of millions of digits
between bases 2 to 36 or any alphabet of distinct bytes, in time
O(M(n) log n), from text or from binary words and bytes held by the
caller. This package holds the shared library.")
# The trigger updates the loader's cache. CPack (up to 3.25 at least) also
# writes a postinst and a postrm calling ldconfig for any package with a
# library in /usr/lib, which Debian has replaced by the trigger;
# scripts/package.sh takes those two out of the package again.
set(CPACK_DEBIAN_LIBBASELORE1_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/libbaselore1/triggers)
set(CPACK_DEBIAN_LIBBASELORE1_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_LIBBASELORE-DEV_PACKAGE_NAME libbaselore-dev)
set(CPACK_DEBIAN_LIBBASELORE-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBBASELORE-DEV_PACKAGE_DEPENDS "libbaselore1 (= ${PROJECT_VERSION}), libtbb-dev")
set(CPACK_DEBIAN_LIBBASELORE-DEV_DESCRIPTION "conversion of very long integers between bases (development files)
libbaselore converts integers of up to hundreds of millions of digits
between bases 2 to 36 or any alphabet of distinct bytes, in time
O(M(n) log n), from text or from binary words and bytes held by the
caller. This package holds the header, the static library, the CMake
package (find_package(Baselore CONFIG)) and the pkg-config file.")

set(CPACK_DEBIAN_PYTHON3-BASELORE_PACKAGE_NAME python3-baselore)
set(CPACK_DEBIAN_PYTHON3-BASELORE_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON3-BASELORE_PACKAGE_DEPENDS
  "libbaselore1 (= ${PROJECT_VERSION}), ${BASELORE_PYTHON_DEPENDS}")
set(CPACK_DEBIAN_PYTHON3-BASELORE_DESCRIPTION "conversion of very long integers between bases (Python 3)
The Python package baselore turns int into text of a base 2 to 36 and
back (to_str, from_str) in time O(M(n) log n), where str() and int() take
quadratic time, and converts text between bases (convert). It releases
the GIL while it converts.")
# dpkg-shlibdeps finds the build's libbaselore.so.1 here; the dependency on
# its package is the one named above.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/lib)
