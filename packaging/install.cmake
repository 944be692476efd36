# Installation and the Debian package: both programs, the demo base writer,
# the desktop entry, the icon, the man page and the scheduled-run examples.
include(GNUInstallDirs)

install(TARGETS k19export-cli k19demo-base RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(K19_BUILD_APP)
  install(TARGETS k19export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/k19export.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/k19export.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/k19export-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/systemd/k19export.service
              ${CMAKE_CURRENT_LIST_DIR}/systemd/k19export.timer
              ${CMAKE_CURRENT_LIST_DIR}/systemd/k19export.cron
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_PACKAGE_NAME k19export)
set(CPACK_PACKAGE_VENDOR "K19 archive exporter developers")
set(CPACK_PACKAGE_CONTACT "K19 archive exporter developers <k19export@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Exporter of the archives of K19 gas volume correctors to CSV files")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads the device base of the K19 acquisition program and exports the day, hour, error \
and edit archives of the chosen devices as CSV files, from a window or a command line.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY k19export)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The run-time dependencies are the Debian packages of the shared libraries
# the programs link (Qt, ALSA, the C++ runtime …), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
