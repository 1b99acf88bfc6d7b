# The parts of zdarki-sheet without Qt: the checker of the data files, the name forms, the
# text made safe for a terminal, the iCalendar text and the JSON writer. A library of their
# own, included by cli/ and by the fuzz build, which has no Qt.
add_library(sheet_checks STATIC
  ${CMAKE_CURRENT_LIST_DIR}/file_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ics_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_days.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_text.cpp
)
target_include_directories(sheet_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(sheet_checks PUBLIC dayview PRIVATE zdarki_warnings)
