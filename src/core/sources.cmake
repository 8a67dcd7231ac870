# Everything in src/core is logic without widgets.
file(GLOB PM3_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
target_sources(pm3logic PRIVATE ${PM3_CORE_SOURCES})
