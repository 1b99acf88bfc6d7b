#include "calendar_modes.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "dayview/file_names.h"
#include "dayview/text_file.h"
#include "icalendar.h"
#include "occasions_walk.h"

namespace zdarki {
namespace {

// The time of the export in UTC, "YYYYMMDDTHHMMSSZ".
std::string utcStampNow() {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  std::array<char, 24> text{};
  std::snprintf(text.data(), text.size(), "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text.data();
}

}  // namespace

int printOccasionsCalendar(const SheetRequest& request, DayNumber today, Terminal terminal) {
  const std::string path = pathInFolder({.folder = request.folder, .name = kOccasionsFileName});
  if (!isThereToRead(path)) {
    terminal.err << "zdarki-sheet: " << path << ": no such file\n";
    return 1;
  }
  const DayNumber shown = shownDate(request, today);
  // Every event starts on its first day in the year of the date, so that the calendar
  // shows this year's occasions that have passed as well.
  const DayNumber from = encodeDate(decodeDate(shown).year() / std::chrono::January / 1);
  TextLineReader occasions = settledReader(path);  // FileUnreadable: no calendar at all
  // The holidays' events follow; a line the window passes over is named, as --check names it.
  const std::string holidaysPath = pathInFolder({.folder = request.folder, .name = kHolidaysFileName});
  const std::string holidaysBytes = readFileBytes(holidaysPath);
  const HolidaysFile holidays = readHolidaysFile(holidaysBytes);
  const CalendarNotes calendar =
      writeOccasionsCalendar(occasions, from, utcStampNow(), terminal.out, &holidays);
  for (const Problem& note : calendar.notes) terminal.err << problemLine(path, note) << "\n";
  for (const HolidayFaultyLine& fault : holidays.faults) {
    terminal.err << problemLine(holidaysPath, {editorLineOf(holidaysBytes, fault.lineNumber),
                                               holidayFaultText(fault.fault, fault.ruleText) + ": no event"})
                 << "\n";
  }
  return calendar.stumbled ? 1 : 0;
}

}  // namespace zdarki
