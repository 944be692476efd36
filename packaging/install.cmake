# Installation and the two Debian packages: k19export-cli (the command line,
# the demo base writer, their man pages and the scheduled-run examples; no Qt)
# and k19export (the window, its desktop entry, icon and man page).
include(GNUInstallDirs)

set(K19_DEB_RELEASE 1)
set(K19_PACKAGING ${CMAKE_CURRENT_LIST_DIR})
set(K19_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc)

# Man pages and the Debian changelog as Debian keeps them: gzip -9 without a
# name or time stamp, so that two builds give the same bytes.
set(K19_GZIPPED)
foreach(source k19export-cli.1 k19demo-base.1 k19export.1 changelog.Debian)
  set(gz ${CMAKE_BINARY_DIR}/packaging/${source}.gz)
  add_custom_command(OUTPUT ${gz}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                     COMMAND gzip -9n -c ${K19_PACKAGING}/${source} > ${gz}
                     DEPENDS ${K19_PACKAGING}/${source} VERBATIM)
  list(APPEND K19_GZIPPED ${gz})
endforeach()
add_custom_target(k19_packaging_docs ALL DEPENDS ${K19_GZIPPED})
set(K19_GZ ${CMAKE_BINARY_DIR}/packaging)

# The Debian files every package carries in /usr/share/doc/<package>/.
function(k19_package_docs package component)
  install(FILES ${K19_PACKAGING}/copyright ${K19_GZ}/changelog.Debian.gz
          DESTINATION ${K19_DOC_DIR}/${package} COMPONENT ${component})
endfunction()

install(TARGETS k19export-cli k19demo-base RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT cli)
install(FILES ${K19_GZ}/k19export-cli.1.gz ${K19_GZ}/k19demo-base.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
install(FILES ${K19_PACKAGING}/systemd/k19export.service
              ${K19_PACKAGING}/systemd/k19export.timer
              ${K19_PACKAGING}/systemd/k19export.cron
              ${K19_PACKAGING}/systemd/k19export-system.service
              ${K19_PACKAGING}/systemd/k19export-system.timer
        DESTINATION ${K19_DOC_DIR}/k19export-cli/examples COMPONENT cli)
k19_package_docs(k19export-cli cli)
set(CPACK_COMPONENTS_ALL cli)

if(K19_BUILD_APP)
  install(TARGETS k19export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
  install(FILES ${K19_PACKAGING}/k19export.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT app)
  install(FILES ${K19_PACKAGING}/k19export.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT app)
  install(FILES ${K19_GZ}/k19export.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT app)
  install(FILES ${K19_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/k19export/translations
          COMPONENT app)
  k19_package_docs(k19export app)
  list(APPEND CPACK_COMPONENTS_ALL app)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME k19export)
set(CPACK_PACKAGE_VENDOR "K19 exporter team")
set(CPACK_PACKAGE_CONTACT "K19 exporter team <k19export@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Exporter of the archives of K19 gas volume correctors to CSV files")
set(CPACK_PACKAGE_INSTALL_DIRECTORY k19export)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${K19_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The run-time dependencies are the Debian packages of the shared libraries
# each program links, as dpkg-shlibdeps finds them; the window adds the CLI.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME k19export-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "Command-line exporter of the archives of K19 gas volume correctors
 Reads the device base of the K19 acquisition program and exports the day,
 hour, error and edit archives of the chosen devices as CSV files, loads
 them into SQLite or PostgreSQL, and checks them for gaps, for scripts and
 daily timers. Also writes a demo device base.")
set(CPACK_DEBIAN_APP_PACKAGE_NAME k19export)
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS
    "k19export-cli (= ${PROJECT_VERSION}-${K19_DEB_RELEASE})")
set(CPACK_DEBIAN_APP_DESCRIPTION
    "Window of the exporter of the archives of K19 gas volume correctors
 The operator's window over the K19 exporter: choose the device base and the
 devices, export their archives as CSV files, check them for gaps and draw
 their charts. The command line is in the package k19export-cli.")
include(CPack)
