# The top of the program: settings file, single-instance guard and version without widgets;
# the main window, its menu and the settings page.
target_sources(pm3logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/initiedosto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instanceguard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tarkistettukopio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kansiopaatos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kirjanpidonperustus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/varmistus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/varmistusajo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/varmuuskopiointi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/varmuuskopiolista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/versioninfo.cpp
)
target_sources(pm3ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/asetukset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lopetuskysymys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main.h
  ${CMAKE_CURRENT_LIST_DIR}/navigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ohjeikkuna.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paikkasivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pohjavalinta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pm3application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sivunvaihto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/varmuuskopiosivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kuvat/kuvat.qrc
)
# The single-instance guard talks over local sockets; the menu pictures are SVG.
target_link_libraries(pm3logic PUBLIC Qt6::Network)
target_link_libraries(pm3ui PUBLIC Qt6::Svg)

# main.cpp is the program entry alone; the window of main.h is compiled into pm3ui, so the
# entry must not generate its meta-object code a second time.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/main.cpp PROPERTIES SKIP_AUTOMOC ON)

# The executable carries its version where versioninfo reads it back.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/versioninfo.cpp PROPERTIES
  COMPILE_DEFINITIONS "PM3_VERSION=\"${PROJECT_VERSION}\"")

# A program run from the install's own bin folder is a system-wide install: it keeps the books
# in the user's folders and lays them out from the templates installed beside it.
include(GNUInstallDirs)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/kansiopaatos.cpp PROPERTIES
  COMPILE_DEFINITIONS
  "PM3_INSTALL_BINDIR=\"${CMAKE_INSTALL_FULL_BINDIR}\";PM3_INSTALL_DATADIR=\"${CMAKE_INSTALL_FULL_DATADIR}/pelmaro3\"")
