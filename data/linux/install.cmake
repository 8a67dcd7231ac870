# A system-wide install (the Debian package): the program; the templates, settings template and
# help that each user's books are laid out from on the first start; and the desktop entry,
# AppStream metainfo, icon and manual page. The program folder of `run.sh` and the installer's
# distribution folder do not use these rules.
include(GNUInstallDirs)
set(PM3_LINUX ${CMAKE_SOURCE_DIR}/data/linux)
set(PM3_SHARE ${CMAKE_INSTALL_DATADIR}/pelmaro3)
set(PM3_ID fi.pelmaro3.Pelmaro3)
install(TARGETS pelmaro3 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/PM3DATA ${CMAKE_SOURCE_DIR}/data/PM3DATA_ALV
                  ${CMAKE_SOURCE_DIR}/data/OHJE
        DESTINATION ${PM3_SHARE})
install(FILES ${CMAKE_SOURCE_DIR}/data/PELMARO3ALV.INI DESTINATION ${PM3_SHARE})
install(FILES ${PM3_LINUX}/${PM3_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PM3_LINUX}/${PM3_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/IMG/pelmaro3.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PM3_ID}.svg)
install(FILES ${PM3_LINUX}/pelmaro3.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
