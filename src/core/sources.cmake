# Everything in src/core is logic without widgets.
file(GLOB PM3_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/core/*.cpp)
list(APPEND PM3LOGIC_SOURCES ${PM3_CORE_SOURCES})
