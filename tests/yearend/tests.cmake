# Tests of src/yearend: logic suites link pm3logic alone, page suites pm3ui.
pm3_add_tests(tests_yearend_logic LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/kaavio_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/kaaviodata_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/poistolaskelma_test.cpp
)
pm3_add_tests(tests_yearend_ui LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/kaaviosivu_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/kaaviot_ikkuna_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/alvkksivu_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/alvilmoitusnakyma_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/alvkk_ikkuna_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/poistosivut_test.cpp
)
pm3_add_tests(tests_vaihtoomaisuus LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/vaihtoomaisuussivu_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/yearend/vaihtoomaisuus_ikkuna_test.cpp
)
