# Editable table with batch update: pending rows (headless) and the view over them.
list(APPEND WIDGETS_SOURCES EditableRows.cpp)
list(APPEND WIDGETS_UI_SOURCES EditableTable.cpp)
