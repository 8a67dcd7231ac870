# Report entry collection and report engine without widgets; preview, printing, progress bars.
target_sources(pm3logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/raporttisivut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raportti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tekstimitta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raporttipiirto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raporttiapu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raportinedistyminen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tapahtumat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formtilikartta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formlista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formtilinakyma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formvaihtoomaisuus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formkayttoomaisuus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formtiliryhma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formpkirja.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matriisisummat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formmatriisi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raporttiajo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raportticsv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raporttivienti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tilinakyma.cpp
)
target_sources(pm3ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/esikatselu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raportintulostus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edistymisnaytto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/okdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raporttisivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tilinakymaruudukko.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tilinakymasivu.cpp
)
