# Tests of src/shell: logic suites link pm3logic alone, page suites pm3ui.
pm3_add_tests(tests_shell_logic LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/colourtext_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/initiedosto_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/instanceguard_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/praktiikat_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/versioninfo_test.cpp
)
pm3_add_tests(tests_shell_ui LIBRARY pm3ui SOURCES
)
