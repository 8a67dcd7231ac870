# Year-end, VAT and charts: logic without widgets in pm3logic, pages in pm3ui.
target_sources(pm3logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/anglefont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kaaviodata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kaaviopiirto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kayra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pylvas.cpp
)
target_sources(pm3ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/alvilmoitusnakyma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alvkksivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kaaviosivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kayttoomaisuussivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/poistolaskelmasivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ryhmapylvassivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tuloskayrasivu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vaihtoomaisuussivu.cpp
)
