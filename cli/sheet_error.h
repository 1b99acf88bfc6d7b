#pragma once
// The error that stopped the day sheet, as facts: the file, its line as an editor counts
// lines, the field and its text, and the window's message. The text output joins them as
// "FILE:LINE: message"; the JSON gives each as a member.
#include <optional>
#include <string>

#include "printed_sheet.h"
#include "sheet_request.h"

namespace zdarki {

struct SheetError {
  std::string file;                  // UTF-8, as the request names it (with --dir's folder)
  int line = 0;                      // as an editor counts lines; 0 when not known
  std::optional<std::string> field;  // "window", "year", "month", "day"
  std::optional<std::string> text;   // the field's characters as written
  std::string message;               // the window's message (CR = new line), UTF-8

  // "FILE:LINE: message" for an error in a line, the message alone otherwise.
  std::string placed() const;
};

// The error of the printed sheet, if any: a conversion error with its place, or the
// missing occasions file (whose message names the user's data folder too when it was
// searched).
std::optional<SheetError> sheetErrorOf(const PrintedSheet& printed, const SheetRequest& request);

}  // namespace zdarki
