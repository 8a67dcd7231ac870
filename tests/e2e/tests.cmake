# The end-to-end runs through the real main window and the real program.
pm3_add_tests(tests_e2e LIBRARY pm3ui SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/e2e/vuosi_test.cpp
)
if(TARGET tests_e2e AND TARGET pelmaro3)
  add_dependencies(tests_e2e pelmaro3)
  target_compile_definitions(tests_e2e PRIVATE PM3_PROGRAM="$<TARGET_FILE:pelmaro3>")
endif()
# The print queue step: a real scheduler started by the script, the journal printed by the
# program's own printing.
if(TARGET pm3ui)
  add_executable(tulostusajo ${CMAKE_CURRENT_SOURCE_DIR}/e2e/tulostusajo.cpp)
  target_link_libraries(tulostusajo PRIVATE pm3ui Qt6::Test)
  add_test(NAME e2e_tulostin COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/tulostin.sh
           $<TARGET_FILE:tulostusajo> ${CMAKE_SOURCE_DIR}/data)
  set_tests_properties(e2e_tulostin PROPERTIES TIMEOUT 120)
endif()
