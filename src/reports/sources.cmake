# Report entry collection and report engine without widgets go to pm3logic, found by
# themselves; the preview, printing, progress bars and pages (listed) to pm3ui.
file(GLOB PM3_REPORTS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
set(PM3_REPORTS_UI
  esikatselu.cpp
  raportintulostus.cpp
  edistymisnaytto.cpp
  okdlg.cpp
  raporttisivu.cpp
  tulospraktiikat.cpp
  tilinakymaruudukko.cpp
  tilinakymasivu.cpp
)
list(TRANSFORM PM3_REPORTS_UI PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(REMOVE_ITEM PM3_REPORTS_SOURCES ${PM3_REPORTS_UI})
target_sources(pm3logic PRIVATE ${PM3_REPORTS_SOURCES})
target_sources(pm3ui PRIVATE ${PM3_REPORTS_UI})
