#pragma once
// The occasions file as an iCalendar file (RFC 5545) that calendar programs import or
// subscribe to: one all-day event a line, repeating on exactly the days the window lists
// the line with 0 days left (dayview/recurrence.h).
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "dayview/date.h"
#include "dayview/holidays.h"
#include "dayview/text_file.h"
#include "file_check.h"
#include "ics_text.h"

namespace zdarki {

// What the export found besides the events.
struct CalendarNotes {
  std::vector<Problem> notes;  // the lines that became no event, and why
  bool stumbled = false;       // a line holds a field the window stops at
};

// `from`: each event starts on its first due day on or after it. `stamp`: the time of the
// export in UTC, "YYYYMMDDTHHMMSSZ", for every DTSTAMP. The calendar (UTF-8, CRLF line
// ends, lines folded at 75 octets) goes to `out` in pieces as it is made, so that its
// size never counts in memory; the walk ends early once `out` has failed.
// `holidays`: the rules of the holidays file, each an event after the occasions': a rule of a
// weekday repeats by its RRULE, an Easter rule has its days of the Easter Sundays from the
// year of `from` to kEasterYearsAhead years after it as RDATEs.
// The lines come from `reader` as the day sheet's scan reads them, in the encoding and line
// end it tells from the start: a reader of a file is to know the whole file's before the
// walk (settledReader), since what is written cannot be taken back.
CalendarNotes writeOccasionsCalendar(TextLineReader& reader, DayNumber from, std::string_view stamp,
                                     std::ostream& out, const HolidaysFile* holidays = nullptr);
// The same over a file's bytes (or its text) in memory.
CalendarNotes writeOccasionsCalendar(std::string_view fileBytes, DayNumber from, std::string_view stamp,
                                     std::ostream& out, const HolidaysFile* holidays = nullptr);

// A reader of the file at `path` that reads it in the encoding and line end of the whole
// file from its first line; the file is read through once for them first. A file that is
// there and cannot be read throws FileUnreadable.
TextLineReader settledReader(const std::string& path);

constexpr int kEasterYearsAhead = 25;

// "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU" for the last Sunday of March.
std::string weekdayRecurrenceRule(const WeekdayRule& rule);

struct OccasionsCalendar : CalendarNotes {
  std::string text;  // the whole calendar
};

// The same, the calendar kept in one text.
OccasionsCalendar occasionsCalendar(std::string_view fileBytes, DayNumber from, const std::string& stamp);

}  // namespace zdarki
