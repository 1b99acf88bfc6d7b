# The parts of zdarki-sheet that need nothing beyond the day sheet's code: the command line,
# the checker of the data files, the name days, the text made safe for a terminal, the
# iCalendar text, the JSON writer, the day sheet as text and JSON with its error, and the
# vCard reader. A library of their own, included by cli/ and by the fuzz build.
add_library(sheet_checks STATIC
  ${CMAKE_CURRENT_LIST_DIR}/file_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ics_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/occasion_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/occasions_walk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/option_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printed_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vcard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vcard_dates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vcard_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vcard_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vcard_values.cpp
)
target_include_directories(sheet_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(sheet_checks PUBLIC dayview PRIVATE zdarki_warnings)
