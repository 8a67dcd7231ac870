# Sources of src/reports: logic (no widgets) and user interface.
list(APPEND PM3LOGIC_SOURCES
)
list(APPEND PM3UI_SOURCES
)
