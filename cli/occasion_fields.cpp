/*
 * Finds which number field of a line the number rule refuses, and gives its name, text and column
 * for messages. The first line has only its window field; any other line has year, month and day,
 * checked in that order.
 */
#include "occasion_fields.h"

#include "dayview/conversion.h"
#include "dayview/encoding.h"
#include "dayview/occasions.h"

namespace zdarki {

std::array<FieldText, 3> occasionFieldTexts(std::string_view line) {
  const OccasionColumns columns = occasionColumns(line);
  return {{{"year", columns.year, 1}, {"month", columns.month, 6}, {"day", columns.day, 9}}};
}

FieldText windowFieldText(std::string_view firstLine) { return {"window", firstCharacters(firstLine, 2), 1}; }

bool isNumberField(std::string_view text) {
  // Only a ConversionError counts as "no number"; any other exception from parseIntField passes on
  // to the caller.
  try {
    parseIntField(text);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

std::optional<FieldText> fieldNotANumber(std::string_view line, int lineNumber) {
  if (lineNumber == 1) {
    const FieldText window = windowFieldText(line);
    return isNumberField(window.text) ? std::nullopt : std::optional(window);
  }
  for (const FieldText& field : occasionFieldTexts(line)) {
    if (!isNumberField(field.text)) return field;
  }
  return std::nullopt;
}

}  // namespace zdarki
