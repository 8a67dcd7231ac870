# Tests of the installer: the copy rules, steps and files link asennuslogic (the test entry
# makes a QGuiApplication, hence Qt6::Gui), the windows asennusui. The distribution test
# installs from the folder the dist target lays out and starts the installed program, so it
# also links pm3logic for the program's guard.
if(TARGET asennuslogic)
  pm3_add_tests(tests_installer_logic LIBRARY asennuslogic Qt6::Gui SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/installer/asennusajo_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/installer/asennusini_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/installer/asennuspolut_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/installer/kopiointi_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/installer/pikakuvake_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/installer/versioteksti_test.cpp
  )
  pm3_add_tests(tests_installer_ui LIBRARY asennusui WIDGETS SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/installer/asennus_ui_test.cpp
  )
endif()
if(TARGET dist)
  pm3_add_tests(tests_installer_dist LIBRARY asennusui pm3logic WIDGETS SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/installer/jakelu_test.cpp
  )
  add_dependencies(tests_installer_dist dist)
  target_compile_definitions(tests_installer_dist PRIVATE PM3_DIST_DIR="${PM3_DIST_DIR}"
    PM3_VERSION_TEXT="${PROJECT_VERSION}")
endif()
