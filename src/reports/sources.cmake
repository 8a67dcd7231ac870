# Sources of src/reports: logic (no widgets) and user interface.
list(APPEND PM3LOGIC_SOURCES
  ${CMAKE_SOURCE_DIR}/src/reports/raporttisivut.cpp
  ${CMAKE_SOURCE_DIR}/src/reports/raportti.cpp
  ${CMAKE_SOURCE_DIR}/src/reports/tekstimitta.cpp
  ${CMAKE_SOURCE_DIR}/src/reports/raporttipiirto.cpp
  ${CMAKE_SOURCE_DIR}/src/reports/raporttiapu.cpp
  ${CMAKE_SOURCE_DIR}/src/reports/raportinedistyminen.cpp
  ${CMAKE_SOURCE_DIR}/src/reports/tapahtumat.cpp
)
list(APPEND PM3UI_SOURCES
  ${CMAKE_SOURCE_DIR}/src/reports/esikatselu.cpp
  ${CMAKE_SOURCE_DIR}/src/reports/raportintulostus.cpp
  ${CMAKE_SOURCE_DIR}/src/reports/edistymisnaytto.cpp
)
