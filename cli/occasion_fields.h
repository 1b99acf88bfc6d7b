#pragma once
// The number fields of an occasion line as written, for the messages that name a field:
// the place of a refresh's error and the kind of a problem the checker finds.
#include <array>
#include <optional>
#include <string_view>

namespace zdarki {

struct FieldText {
  const char* name;       // "window", "year", "month" or "day"
  std::string_view text;  // the field's characters as written
  int column;             // of its first character, from 1
};

// The year, month and day fields of an occasion line (not the first line), in the order
// the refresh reads them.
std::array<FieldText, 3> occasionFieldTexts(std::string_view line);

// The window field of the first line: its first two characters.
FieldText windowFieldText(std::string_view firstLine);

// Whether the number rule reads the text (as the refresh does, without its limits).
bool isNumberField(std::string_view text);

// The field the refresh stops at in line `lineNumber` (as the program counts lines, 1 the
// first): the window, or the first of year, month and day that is no number; nothing when
// every field is one.
std::optional<FieldText> fieldNotANumber(std::string_view line, int lineNumber);

}  // namespace zdarki
