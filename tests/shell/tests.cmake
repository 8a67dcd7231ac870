# Tests of src/shell: logic suites link pm3logic alone, page suites pm3ui.
pm3_add_tests(tests_shell_logic LIBRARY pm3logic SOURCES
)
pm3_add_tests(tests_shell_ui LIBRARY pm3ui SOURCES
)
