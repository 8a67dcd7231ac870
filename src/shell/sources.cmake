# Sources of src/shell: logic (no widgets) and user interface.
list(APPEND PM3LOGIC_SOURCES
  ${CMAKE_SOURCE_DIR}/src/shell/colourtext.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/initiedosto.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/instanceguard.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/praktiikat.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/versioninfo.cpp
)
list(APPEND PM3UI_SOURCES
  ${CMAKE_SOURCE_DIR}/src/shell/asetukset.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/frmmain.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/main.h
  ${CMAKE_SOURCE_DIR}/src/shell/navigation.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/paikkasivu.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/pm3application.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/sivunvaihto.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/kuvat/kuvat.qrc
)

# main.cpp is the program entry alone; the window of main.h is compiled into pm3ui, so the
# entry must not generate its meta-object code a second time.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/shell/main.cpp PROPERTIES SKIP_AUTOMOC ON)

# The executable carries its version where versioninfo reads it back.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/shell/versioninfo.cpp PROPERTIES
  COMPILE_DEFINITIONS "PM3_VERSION=\"${PROJECT_VERSION}\"")

# The single-instance guard talks over local sockets. The libraries are created after this
# file is read, so the link is added once the top folder has been processed.
find_package(Qt6 REQUIRED COMPONENTS Network)
cmake_language(DEFER CALL target_link_libraries pm3logic PUBLIC Qt6::Network)

# The menu pictures are SVG, drawn by QSvgRenderer (no image plugin needed at run time).
find_package(Qt6 REQUIRED COMPONENTS Svg)
cmake_language(DEFER CALL target_link_libraries pm3ui PUBLIC Qt6::Svg)
