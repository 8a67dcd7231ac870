# The end-to-end runs through the real main window and the real program.
pm3_add_tests(tests_e2e LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/e2e/vuosi_test.cpp
)
if(TARGET tests_e2e AND TARGET pelmaro3)
  add_dependencies(tests_e2e pelmaro3)
  target_compile_definitions(tests_e2e PRIVATE PM3_PROGRAM="$<TARGET_FILE:pelmaro3>")
endif()
