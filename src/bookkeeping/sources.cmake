# Sources of src/bookkeeping: logic (no widgets) and user interface.
list(APPEND PM3LOGIC_SOURCES
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/kuukausivalinnat.cpp
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/praktiikkanimi.cpp
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/tilikausilomake.cpp
)
list(APPEND PM3UI_SOURCES
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/poistodlg.cpp
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/puukuvat.cpp
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/tilikausisivu.cpp
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/tilikausisivurakenne.cpp
)
# Voucher entry: rules and stopwatch without widgets, the page and its grid.
list(APPEND PM3LOGIC_SOURCES
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/sekkari.cpp
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/tositetarkastus.cpp
)
list(APPEND PM3UI_SOURCES
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/tositeruudukko.cpp
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/tositesivu.cpp
)
# Voucher list (upper half of the voucher page): its rows without widgets, and the widget.
list(APPEND PM3LOGIC_SOURCES
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/tositelistarivit.cpp
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/tositelistamalli.cpp
)
list(APPEND PM3UI_SOURCES
  ${CMAKE_SOURCE_DIR}/src/bookkeeping/tositelista.cpp
)
