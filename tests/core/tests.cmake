# Tests of src/core: all logic, so they link pm3logic alone.
file(GLOB PM3_CORE_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/*_test.cpp)
pm3_add_tests(tests_core LIBRARY pm3logic SOURCES ${PM3_CORE_TESTS})
