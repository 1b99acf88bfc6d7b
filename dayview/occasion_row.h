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

struct OccasionRow {
  int daysLeft = 0;         // 0..99: the window of the first line has two characters
  std::chrono::year_month_day date;                    // the occurrence
  std::chrono::weekday weekday = std::chrono::Sunday;  // of the occurrence
  std::string yearWritten;  // characters 1-4 of the line as written; "" for a line without a year
  std::string description;  // characters 12-111 of the line with the anniversary suffix appended
  bool urgent = false;      // "!!!" in the description
  std::optional<int> anniversary;  // the count of the suffix, for a line with a year of origin
  int lineNumber = 0;  // of the line in its file (the occasions file's first holds the days ahead)
  RowFile file = RowFile::Occasions;

  // The list's columns: "04 dni", "wtorek", "24 grudnia 1990" (and the description).
  std::string caption() const;
  const std::string& weekdayText() const;
  std::string dateText() const;
  // The image a refresh gives the row: 0 for an urgent row, 1 otherwise.
  int image() const { return urgent ? 0 : 1; }

  friend bool operator==(const OccasionRow&, const OccasionRow&) = default;
};

// The headers of the list's four columns, as the window and the text sheet show them.
constexpr std::array<std::string_view, 4> kOccasionListHeaders = {"Ile dni", "Dzień tygodnia", "Data", "Jaka zdarka"};

// Whether a description marks its occasion urgent: "!!!" anywhere in it.
bool marksUrgent(std::string_view description);

// The caption of a row so many days ahead: at least two digits and " dni".
std::string daysLeftCaption(int daysLeft);

}  // namespace zdarki
