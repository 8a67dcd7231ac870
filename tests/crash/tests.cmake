# The crash harness: a child that saves until killed, and the test that kills it.
add_executable(crash_tallentaja ${CMAKE_CURRENT_SOURCE_DIR}/crash/tallentaja.cpp)
target_link_libraries(crash_tallentaja PRIVATE pm3logic)
pm3_add_tests(tests_crash LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/crash/kaatuminen_test.cpp
)
add_dependencies(tests_crash crash_tallentaja genbooks)
target_compile_definitions(tests_crash PRIVATE
  PM3_CRASH_SAVER="$<TARGET_FILE:crash_tallentaja>"
  PM3_GEN_BOOKS="$<TARGET_FILE:genbooks>")

# The same for the forms: a child that saves a form through its page until killed.
add_executable(crash_lomaketallentaja ${CMAKE_CURRENT_SOURCE_DIR}/crash/lomaketallentaja.cpp)
target_link_libraries(crash_lomaketallentaja PRIVATE pm3ui)
target_include_directories(crash_lomaketallentaja PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
pm3_add_tests(tests_crash_forms LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/crash/lomake_kaatuminen_test.cpp
)
add_dependencies(tests_crash_forms crash_lomaketallentaja genbooks)
target_compile_definitions(tests_crash_forms PRIVATE
  PM3_FORM_SAVER="$<TARGET_FILE:crash_lomaketallentaja>"
  PM3_GEN_BOOKS="$<TARGET_FILE:genbooks>")

# The same for backups and restores: a child that backs up or restores until killed.
add_executable(crash_varmistaja ${CMAKE_CURRENT_SOURCE_DIR}/crash/varmistaja.cpp)
target_link_libraries(crash_varmistaja PRIVATE pm3logic)
pm3_add_tests(tests_crash_backup LIBRARY pm3logic SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/crash/varmistus_kaatuminen_test.cpp
)
add_dependencies(tests_crash_backup crash_varmistaja genbooks)
target_compile_definitions(tests_crash_backup PRIVATE
  PM3_BACKUP_CHILD="$<TARGET_FILE:crash_varmistaja>"
  PM3_GEN_BOOKS="$<TARGET_FILE:genbooks>")
