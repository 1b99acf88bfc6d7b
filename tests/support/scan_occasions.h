#pragma once
// The occasions file read line by line for one shown date, as the day sheet reads it, with
// each upcoming row handed to the caller in file order: for tests, benchmarks and fuzzing,
// which look at the rows before the sheet orders them.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

#include "dayview/conversion.h"
#include "dayview/occasions.h"
#include "dayview/text_file.h"

namespace zdarki {

// Returns the window of the first line. Throws ConversionError where a field is malformed,
// after the rows of the lines before it.
inline std::int32_t scanOccasions(std::string_view fileBytes, DayNumber shown,
                                  const std::function<void(const OccasionRow&)>& add) {
  TextLineReader reader(fileBytes);
  std::optional<std::int32_t> windowDays;
  SheetRows rows;
  const auto handOut = [&rows, &add] {
    std::vector<OccasionRow> inFileOrder = rows.rows();
    std::stable_sort(inFileOrder.begin(), inFileOrder.end(),
                     [](const OccasionRow& a, const OccasionRow& b) { return a.lineNumber < b.lineNumber; });
    std::for_each(inFileOrder.begin(), inFileOrder.end(), add);
  };
  try {
    scanOccasionLines(reader, shown, windowDays, rows);
  } catch (const ConversionError&) {
    handOut();
    throw;
  }
  handOut();
  return *windowDays;
}

}  // namespace zdarki
