# The Debian package of everything `cmake --install` puts in place: the tavimo command
# line, the desktop host tavimo-map, the plug-in library libtavimo.so and, when QGIS was
# found, the QGIS plug-in. Build it in a build folder with
#
#   cpack -G DEB
#
# Configure with -DCMAKE_INSTALL_PREFIX=/usr for a package that installs where Debian's
# own do: the QGIS plug-in then lands in /usr/lib/qgis/plugins, where QGIS looks without
# being told. The package installs under the configured prefix, so that the folders the
# programs look in (relative to themselves) are the folders the files are in.

set(CPACK_PACKAGE_NAME tavimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tavimo developers")
set(CPACK_PACKAGE_CONTACT "tavimo developers <maintainers@tavimo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "AHP criteria weighting and weighted-overlay result maps, in QGIS and on its own")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary above it as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "tavimo weights criteria with Saaty's Analytic Hierarchy Process (AHP): pairwise
preferences on the 1-9 scale give the criteria weights and the consistency ratio.
It then combines the criteria rasters of the map into one weighted result map,
drawn red to green.
.
The package holds the AHP command as a QGIS plug-in (Plugins > Developer Samples
> AHP), the small desktop GIS tavimo-map that runs the same command without QGIS,
and the tavimo command line for batch analyses.")
# The libraries every program and the plug-ins link: read from the binaries themselves,
# so that the package asks for exactly the Qt, GDAL and QGIS it was built against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET tavimo_qgis_plugin)
  # The QGIS plug-in is of use only inside QGIS, and the rest works without it.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qgis (>= 3.22)")
endif()

include(CPack)
