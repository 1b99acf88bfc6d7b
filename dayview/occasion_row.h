#pragma once
// One upcoming occasion as data, and the four texts of the occasions list made from it.
// Texts are UTF-8.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "date.h"

namespace zdarki {

// The file a row comes from: the occasions file, or the holidays file's rules.
enum class RowFile { Occasions, Holidays };

// How a row's line repeats: by its month and day fields (an occasion line), or by a holidays
// file's rule.
enum class RowRepeat {
  Yearly,          // a month and a day
  Monthly,         // month 0, a day
  Daily,           // month 0, day 0
  DailyInMonth,    // a month, day 0
  Easter,          // a holidays file's Easter rule
  WeekdayOfMonth,  // a holidays file's K-th or last weekday of a month
};

struct OccasionRow {
  int daysLeft = 0;                  // 0..99: the window of the first line has two characters
  std::chrono::year_month_day date;  // the occurrence
  std::chrono::weekday weekday = std::chrono::Sunday;  // of the occurrence
  std::string yearWritten;         // characters 1-4 of the line as written; "" for a line without a year
  std::string description;         // characters 12-111 of the line with the anniversary suffix appended
  std::size_t plainSize = 0;       // the bytes of `description` that are the line's, before the suffix
  bool urgent = false;             // "!!!" in the description
  std::optional<int> anniversary;  // the count of the suffix, for a line with a year of origin
  int lineNumber = 0;  // of the line in its file (the occasions file's first holds the days ahead)
  int editorLine = 0;  // the same line as an editor counts lines (an LF alone ends one too)
  RowFile file = RowFile::Occasions;
  int yearOfOrigin = 0;  // as the scan reads it (after the limits); 0 for a line without one
  RowRepeat repeat = RowRepeat::Yearly;

  // The list's columns: "04 dni", "wtorek", "24 grudnia 1990" (and the description).
  std::string caption() const;
  const std::string& weekdayText() const;
  std::string dateText() const;
  // The description as the line writes it, cut as the list cuts it, without the suffix.
  std::string_view plainDescription() const { return std::string_view(description).substr(0, plainSize); }
  // The image a refresh gives the row: 0 for an urgent row, 1 otherwise.
  int image() const { return urgent ? 0 : 1; }

  friend bool operator==(const OccasionRow&, const OccasionRow&) = default;
};

// The headers of the list's four columns, as the window and the text sheet show them.
constexpr std::array<std::string_view, 4> kOccasionListHeaders = {"Ile dni", "Dzień tygodnia", "Data",
                                                                  "Jaka zdarka"};

// Whether a description marks its occasion urgent: "!!!" anywhere in it.
bool marksUrgent(std::string_view description);

// The caption of a row so many days ahead: at least two digits and " dni".
std::string daysLeftCaption(int daysLeft);

// The date column of a row: "24 grudnia", then the year as the line writes it, if any.
void appendDateText(std::string& out, std::chrono::year_month_day date, std::string_view yearWritten);

}  // namespace zdarki
