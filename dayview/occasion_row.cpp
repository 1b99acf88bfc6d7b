#include "occasion_row.h"

#include "tables.h"

namespace zdarki {

bool marksUrgent(std::string_view description) { return description.find("!!!") != std::string_view::npos; }

std::string daysLeftCaption(int daysLeft) {
  std::string caption;
  if (daysLeft >= 0 && daysLeft < 10) caption += '0';
  caption += std::to_string(daysLeft);
  caption += " dni";
  return caption;
}

std::string OccasionRow::caption() const { return daysLeftCaption(daysLeft); }

const std::string& OccasionRow::weekdayText() const { return weekdayName(weekday); }

std::string OccasionRow::dateText() const {
  std::string text = std::to_string(numberOf(date.day()));
  text += ' ';
  text += monthGenitive(date.month());
  if (!yearWritten.empty()) {
    text += ' ';
    text += yearWritten;
  }
  return text;
}

}  // namespace zdarki
