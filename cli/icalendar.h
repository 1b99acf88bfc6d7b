#pragma once
// The occasions file as an iCalendar file (RFC 5545) that calendar programs import or
// subscribe to: one all-day event a line, repeating on exactly the days the window lists
// the line with 0 days left (dayview/recurrence.h).
#include <string>
#include <string_view>
#include <vector>

#include "dayview/date.h"
#include "file_check.h"
#include "ics_text.h"

namespace zdarki {

struct OccasionsCalendar {
  std::string text;            // UTF-8, CRLF line ends, lines folded at 75 octets
  std::vector<Problem> notes;  // the lines that became no event, and why
  bool stumbled = false;       // a line holds a field the window stops at
};

// `from`: each event starts on its first due day on or after it. `stamp`: the time of the
// export in UTC, "YYYYMMDDTHHMMSSZ", for every DTSTAMP.
OccasionsCalendar occasionsCalendar(std::string_view fileBytes, DayNumber from, const std::string& stamp);

}  // namespace zdarki
