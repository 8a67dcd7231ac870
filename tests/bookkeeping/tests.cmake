# Tests of src/bookkeeping: logic suites link pm3logic alone, page suites pm3ui.
pm3_add_tests(tests_bookkeeping_logic LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/kirjoittajat_test.cpp
)
pm3_add_tests(tests_bookkeeping_ui LIBRARY pm3ui SOURCES
)
# Voucher list: its row logic and the widget.
pm3_add_tests(tests_bookkeeping_tositelista LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/tositelista_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/tositelista_ui_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/tositelista_sivu_test.cpp
)
# Voucher entry: its rules and the page driven through the real grid.
pm3_add_tests(tests_bookkeeping_tosite LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/tositetarkastus_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/tositesivu_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/alvkysymys_test.cpp
)
# Practitioners and fiscal years: the page's rules, and the page driven through its controls.
pm3_add_tests(tests_bookkeeping_tilikausi_logic LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/tilikausisaannot_test.cpp
)
pm3_add_tests(tests_bookkeeping_tilikausi_ui LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/tilikausisivu_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/tilikausisiirto_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/alvperustietoruutu_test.cpp
)
# Chart of accounts page.
pm3_add_tests(tests_bookkeeping_tilikartta LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/tilikarttasivu_test.cpp
)
# Voucher transfer file: reading and writing, a generated year written and read back.
pm3_add_tests(tests_bookkeeping_siirto_logic LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/siirto_test.cpp
)
target_compile_definitions(tests_bookkeeping_siirto_logic PRIVATE
  PM3_GEN_BOOKS="$<TARGET_FILE:genbooks>")
add_dependencies(tests_bookkeeping_siirto_logic genbooks)
# The fiscal-year and voucher pages in the real main window.
pm3_add_tests(tests_bookkeeping_ikkuna LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/kirjaus_ikkuna_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/kuitit_ikkuna_test.cpp
)
# Bank statement import page in the real main window.
pm3_add_tests(tests_bookkeeping_tiliote LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bookkeeping/tiliotesivu_test.cpp
)
