# Tests of src/shell: logic suites link pm3logic alone, page suites pm3ui.
pm3_add_tests(tests_shell_logic LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/initiedosto_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/kansiopaatos_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/kirjanpidonperustus_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/varmistus_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/varmistusajo_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/varmuuskopiointi_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/instanceguard_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/versioninfo_test.cpp
)
pm3_add_tests(tests_shell_ui LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/asetukset_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/frmmain_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/kirjoitusvirhe_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/huonosyote_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/navigation_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/raporttiikkuna_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/raporttitaulu_ikkuna_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/matriisiikkuna_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/tuloslaskelmaikkuna_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/tilinakymaikkuna_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/varmuuskopiosivu_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/varmistusviat_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/twocopies_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/qtsuomeksi_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/pohjavalinta_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/vientiprosessi_test.cpp
)
# The two-copy and export process tests start the real program.
if(TARGET tests_shell_ui AND TARGET pelmaro3)
  add_dependencies(tests_shell_ui pelmaro3)
  target_compile_definitions(tests_shell_ui PRIVATE PM3_PROGRAM="$<TARGET_FILE:pelmaro3>")
endif()
