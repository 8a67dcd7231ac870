# Tests of src/reports: logic suites link pm3logic alone, page suites pm3ui.
pm3_add_tests(tests_reports_logic LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/pkirja_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/listat_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/matriisi_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/raportti_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/raporttivienti_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/raporttipdf_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/tapahtumat_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/alvlaskenta_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/alvvienti_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/alvilmoitus_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/alvilmoitusvienti_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/tulos_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/tilinakyma_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/muistikirjat_test.cpp
)
pm3_add_tests(tests_reports_ui LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/esikatselu_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/raporttisivu_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/matriisisivu_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/tulospraktiikat_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/tilinakymasivu_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/raporttitaulu_test.cpp
)
# Bank statement check without the window.
pm3_add_tests(tests_reports_tiliote LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/tiliotevienti_test.cpp
)
