/*
 * Makes the list's column texts for an occasion row: the days-left caption, the weekday name and
 * the date, built from the row's fields and the shared name tables.
 */
#include "occasion_row.h"

#include "tables.h"

namespace zdarki {

bool marksUrgent(std::string_view description) { return description.find("!!!") != std::string_view::npos; }

std::string daysLeftCaption(int daysLeft) {
  std::string caption;
  // Pads 0..9 to two digits, so 4 gives "04 dni" and 12 gives "12 dni"; a negative count gets no
  // zero.
  if (daysLeft >= 0 && daysLeft < 10) caption += '0';
  caption += std::to_string(daysLeft);
  caption += " dni";
  return caption;
}

std::string OccasionRow::caption() const { return daysLeftCaption(daysLeft); }

const std::string& OccasionRow::weekdayText() const { return weekdayName(weekday); }

void appendDateText(std::string& out, std::chrono::year_month_day date, std::string_view yearWritten) {
  const int day = numberOf(date.day());
  // The day has no leading zero: 4 gives "4", 24 gives "24".
  if (day >= 10) out += static_cast<char>('0' + day / 10);
  out += static_cast<char>('0' + day % 10);
  out += ' ';
  out += monthGenitive(date.month());
  // A line without a year leaves the date as "24 grudnia", with no trailing blank.
  if (!yearWritten.empty()) {
    out += ' ';
    out += yearWritten;
  }
}

std::string OccasionRow::dateText() const {
  std::string text;
  appendDateText(text, date, yearWritten);
  return text;
}

}  // namespace zdarki
