# Widget helpers the pages and the main window share.
target_sources(pm3ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ikkuna.h
  ${CMAKE_CURRENT_LIST_DIR}/keskitys.h
  ${CMAKE_CURRENT_LIST_DIR}/naytolle.h
  ${CMAKE_CURRENT_LIST_DIR}/poistodlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qtsuomeksi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sivu.h
  ${CMAKE_CURRENT_LIST_DIR}/tiedostodialogi.h
)
