# The Debian package "bobinex" (scripts/package.sh runs cpack -G DEB on an optimised build):
#   /usr/lib/bobinex/bobx           the program, with its help folder aide/ beside it
#                                   (a link to /usr/share/bobinex/aide)
#   /usr/bin/bobinex                the launcher: prepares ~/Bobinex and starts bobx there
#   /usr/bin/bobx-exchange          the exchange tool
#   /usr/share/bobinex/             the schema, the sample collection and the help document
#   /usr/share/applications/, /usr/share/icons/hicolor/, man pages, copyright, changelog
if(NOT TARGET bobx OR NOT TARGET bobx-exchange)
  return()
endif()
set(package_dir ${BOBX_SOURCE_ROOT}/dist/package)
set(package_build ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${package_build})

install(TARGETS bobx RUNTIME DESTINATION lib/bobinex)
install(TARGETS bobx-exchange RUNTIME DESTINATION bin)
install(PROGRAMS ${package_dir}/bobinex DESTINATION bin)
install(FILES ${BOBX_SOURCE_ROOT}/dist/bobinot.dbd ${BOBX_SOURCE_ROOT}/dist/exemple.txt DESTINATION share/bobinex)
install(DIRECTORY ${BOBX_SOURCE_ROOT}/dist/aide DESTINATION share/bobinex)
file(CREATE_LINK ../../share/bobinex/aide ${package_build}/aide SYMBOLIC)
install(FILES ${package_build}/aide DESTINATION lib/bobinex)
install(FILES ${package_dir}/bobinex.desktop DESTINATION share/applications)
foreach(size IN ITEMS 32 48 64 128 256)
  install(FILES ${package_dir}/icons/bobinex-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME bobinex.png)
endforeach()

# Documentation compressed as Debian wants it: gzip -9, without name or time stamp.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${package_dir}/changelog ${package_dir}/bobinex.1 ${package_dir}/bobx-exchange.1)
foreach(pair IN ITEMS "changelog;changelog.gz" "bobinex.1;bobinex.1.gz" "bobx-exchange.1;bobx-exchange.1.gz")
  list(GET pair 0 source)
  list(GET pair 1 target)
  execute_process(COMMAND gzip -9nc ${package_dir}/${source}
                  OUTPUT_FILE ${package_build}/${target} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${package_dir}/copyright ${package_build}/changelog.gz DESTINATION share/doc/bobinex)
install(FILES ${package_build}/bobinex.1.gz ${package_build}/bobx-exchange.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bobinex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Les auteurs de Bobinex <bobinex@bobinex.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "video cassette collection manager")
# The extended description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Bobinex keeps a private collection of video cassettes: the cassettes, the
films recorded on them, their directors, actors and genres, browsed in list
windows with a details pane and entered through checked forms. The film list
prints, and the whole collection is written to a text file and read back
(also from the command line with bobx-exchange). Its texts are in French.")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' font ("Helv" and the system font are DejaVu Sans), which no library names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
