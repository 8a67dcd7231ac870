# Practitioners and fiscal years: the form's rules without widgets, the page.
target_sources(pm3logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/avaavatsaldot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kuukausivalinnat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/praktiikkanimi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tilikausilomake.cpp
)
target_sources(pm3ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/alvkoodivalinta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alvkysymys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alvperustietoruutu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avaavatsaldotdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/puukuvat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tilikausisiirto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tilikausisivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tilikausisivurakenne.cpp
)
# Voucher entry: rules and stopwatch without widgets, the page and its grid.
target_sources(pm3logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sekkari.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tallentamaton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tositetarkastus.cpp
)
target_sources(pm3ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tositeruudukko.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tositesivu.cpp
)
# Bank statement import: the page and its grid (the reading and proposals are in core).
target_sources(pm3ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tilioteruudukko.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiliotesivu.cpp
)
# Voucher list (upper half of the voucher page): its rows without widgets, and the widget.
target_sources(pm3logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tositelistarivit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tositelistamalli.cpp
)
target_sources(pm3ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tositelista.cpp
)
# Chart of accounts page: its rules without widgets, the page and the deletion dialog.
target_sources(pm3logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tilikarttalogiikka.cpp
)
target_sources(pm3ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tilikarttasivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tilipoistodlg.cpp
)
# Receipts of the voucher page: the strip and its side view; PDFs through Qt's PDF module,
# which only the pages need.
find_package(Qt6 REQUIRED COMPONENTS Pdf PdfWidgets)
target_sources(pm3ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/kuittinakyma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kuittinauha.cpp
)
target_link_libraries(pm3ui PUBLIC Qt6::Pdf Qt6::PdfWidgets)
