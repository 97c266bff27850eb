# Two Debian packages from one build folder:
#
#   tavimo       the tavimo command line, the desktop host tavimo-map, the AHP command
#                library libtavimo.so, the user guide, the man pages and the samples;
#                it needs no QGIS.
#   tavimo-qgis  the QGIS plug-in, its Processing provider and the small Python plug-in
#                that brings the provider into qgis_process; it depends on tavimo.
#
# Build them with
#
#   cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build-deb && (cd build-deb && cpack -G DEB)
#
# With the prefix /usr the libraries go to Debian's multiarch folder
# (/usr/lib/x86_64-linux-gnu/tavimo/plugins), the QGIS plug-in to QGIS's own folder
# /usr/lib/qgis/plugins and the Python plug-in to /usr/share/qgis/python/plugins, where
# QGIS looks without being told. The programs find each other relative to themselves.

# Debian wants man pages and changelogs compressed, without gzip's name and time stamp
# (so that two builds give the same package).
find_program(TAVIMO_GZIP gzip REQUIRED)
function(tavimo_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND sh -c "${TAVIMO_GZIP} -9 -n -c \"$1\" > \"$2\"" sh ${source} ${target}
    DEPENDS ${source}
    VERBATIM)
endfunction()

# The man pages, made from each program's --help by Debian's help2man.
find_program(TAVIMO_HELP2MAN help2man)
if(TAVIMO_HELP2MAN AND TARGET tavimo_cli AND TARGET tavimo-map)
  set(man_dir ${CMAKE_BINARY_DIR}/man)
  set(man_pages)
  # One page for the program and one per subcommand, through a small script that
  # calls the subcommand (help2man reads the --help of a single program).
  foreach(page tavimo tavimo-weights tavimo-calc tavimo-run tavimo-map)
    if(page STREQUAL "tavimo-map")
      set(program $<TARGET_FILE:tavimo-map>)
      set(summary "a small desktop GIS that runs the AHP wizard")
    elseif(page STREQUAL "tavimo")
      set(program $<TARGET_FILE:tavimo_cli>)
      set(summary "AHP criteria weights and weighted-overlay result maps from the command line")
    else()
      string(REPLACE "tavimo-" "" subcommand ${page})
      set(program ${man_dir}/${page})
      file(GENERATE OUTPUT ${man_dir}/${page}
        CONTENT "#!/bin/sh\nexec \"$<TARGET_FILE:tavimo_cli>\" ${subcommand} \"$@\"\n"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
      set(summary "the tavimo ${subcommand} subcommand")
    endif()
    add_custom_command(OUTPUT ${man_dir}/${page}.1
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANGUAGE=
        ${TAVIMO_HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
        --name=${summary} --output=${man_dir}/${page}.1 ${program}
      DEPENDS tavimo_cli tavimo-map
      COMMENT "Man page ${page}(1)"
      VERBATIM)
    tavimo_gzip(${man_dir}/${page}.1 ${man_dir}/${page}.1.gz)
    list(APPEND man_pages ${man_dir}/${page}.1.gz)
  endforeach()
  add_custom_target(tavimo_man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endif()

# The changelog of both packages (native Debian packages: changelog.gz), its version the
# project's.
set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)
configure_file(docs/packaging/changelog.in ${packaging_dir}/changelog @ONLY)
tavimo_gzip(${packaging_dir}/changelog ${packaging_dir}/changelog.gz)
add_custom_target(tavimo_changelog ALL DEPENDS ${packaging_dir}/changelog.gz)

# Documentation and samples of the tavimo package.
install(FILES README.md docs/packaging/copyright ${packaging_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
install(FILES docs/user-guide.html qgis/icons/tavimo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/tavimo/doc
  COMPONENT runtime)
install(DIRECTORY docs/screenshots DESTINATION ${CMAKE_INSTALL_DATADIR}/tavimo/doc COMPONENT runtime)
# The analysis file's format, for editors that complete and check what they edit.
install(FILES schema/analysis.schema.json DESTINATION ${CMAKE_INSTALL_DATADIR}/tavimo COMPONENT runtime)
# The samples name it as the source tree holds it, "../schema/analysis.schema.json": installed
# beside them, that is a link to the one above (files saved name that one, so it stays).
set(schema_link_dir ${packaging_dir}/schema)
file(MAKE_DIRECTORY ${schema_link_dir})
file(CREATE_LINK ../analysis.schema.json ${schema_link_dir}/analysis.schema.json SYMBOLIC)
install(FILES ${schema_link_dir}/analysis.schema.json DESTINATION ${CMAKE_INSTALL_DATADIR}/tavimo/schema
  COMPONENT runtime)
install(FILES
    samples/README.md samples/analysis.json samples/scored.json samples/saaty3.txt samples/suitability.tmap
    samples/suitability.model3 samples/slope.tif samples/landuse.tif samples/road_distance.tif
    samples/river_distance.tif samples/soil.tif samples/landcover.tif samples/elevation.tif samples/roads.geojson samples/river.geojson
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tavimo/samples COMPONENT runtime)
if(TARGET tavimo_qgis_plugin)
  # Debian wants a copyright file in every package's own documentation folder.
  install(FILES docs/packaging/copyright ${packaging_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavimo-qgis COMPONENT qgis)
endif()

set(CPACK_PACKAGE_NAME tavimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tavimo developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "tavimo developers <maintainers@tavimo.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
if(TARGET tavimo_qgis_plugin)
  set(CPACK_COMPONENTS_ALL runtime qgis)
else()
  set(CPACK_COMPONENTS_ALL runtime)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries every program and plug-in links, read from the binaries themselves, so
# that each package asks for exactly the Qt, GDAL and QGIS it was built against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME tavimo)
# Qt's own buttons (Save, Discard, Yes, No) in the user's language.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS qttranslations5-l10n)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "AHP criteria weighting and weighted-overlay result maps
tavimo weights criteria with Saaty's Analytic Hierarchy Process (AHP):
pairwise preferences on the 1-9 scale give the criteria weights and the
consistency ratio. It then combines the criteria rasters of a map into one
weighted result map, drawn red to green.
.
This package holds the tavimo command line for batch analyses, the small
desktop GIS tavimo-map that runs the AHP wizard, the user guide and samples.
The QGIS plug-in is in tavimo-qgis.")

set(CPACK_DEBIAN_QGIS_PACKAGE_NAME tavimo-qgis)
set(CPACK_DEBIAN_QGIS_PACKAGE_DEPENDS "tavimo (= ${PROJECT_VERSION}), qgis (>= 3.22)")
set(CPACK_DEBIAN_QGIS_PACKAGE_SECTION science)
set(CPACK_COMPONENT_QGIS_DESCRIPTION
  "AHP wizard and Processing algorithms for QGIS
The tavimo plug-in puts the AHP wizard into QGIS (Plugins > Developer Samples
> AHP) and the Processing algorithms AHP weights, AHP weighted overlay and Run
analysis file into the Toolbox, the Graphical Modeler, batch mode and
qgis_process.")

include(CPack)
