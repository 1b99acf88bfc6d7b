#include "icalendar.h"

#include <QCryptographicHash>
#include <map>
#include <optional>

#include "dayview/conversion.h"
#include "dayview/occasions.h"
#include "dayview/recurrence.h"
#include "dayview/text_file.h"
#include "ics_text.h"
#include "line_numbers.h"

namespace zdarki {
namespace {

constexpr const char* kNeverDue =
    "month 00 and day 00: always the shown day of the next month, never due on a day of its own; no event";

std::string icsDate(DayNumber day) {
  const CivilDate date = decodeDate(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

// A UID that follows the line's text wherever the line stands: the n-th line of the same
// text gets "-n", so identical lines stay apart and no other line's UID depends on them.
class EventUids {
 public:
  std::string of(std::string_view lineText) {
    const int sameBefore = seen_[std::string(lineText)]++;
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(lineText.data(), static_cast<qsizetype>(lineText.size())), QCryptographicHash::Sha256);
    return digest.toHex().left(32).toStdString() + "-" + std::to_string(sameBefore + 1) + "@zdarki";
  }

 private:
  std::map<std::string, int> seen_;
};

struct EventParts {
  std::string uid, stamp;
  DayNumber start = 0;
  std::string rule, summary;
  std::string_view yearWritten;  // empty for a line without a year of origin
  bool urgent = false;
};

void appendProperty(std::string& out, std::string_view name, std::string_view value) {
  std::string line(name);
  line += ':';
  line += value;
  out += foldedLine(line);
}

// Urgent lines blink in the window; the calendar raises them with a reminder at 9:00 on the day.
void appendReminder(std::string& out, const std::string& summary) {
  appendProperty(out, "BEGIN", "VALARM");
  appendProperty(out, "ACTION", "DISPLAY");
  appendProperty(out, "DESCRIPTION", escapedText(summary));
  appendProperty(out, "TRIGGER;RELATED=START", "PT9H");
  appendProperty(out, "END", "VALARM");
}

void appendEvent(std::string& out, const EventParts& event) {
  appendProperty(out, "BEGIN", "VEVENT");
  appendProperty(out, "UID", event.uid);
  appendProperty(out, "DTSTAMP", event.stamp);
  appendProperty(out, "DTSTART;VALUE=DATE", icsDate(event.start));
  appendProperty(out, "DTEND;VALUE=DATE", icsDate(event.start + 1));
  appendProperty(out, "RRULE", event.rule);
  appendProperty(out, "SUMMARY", escapedText(event.summary));
  if (!event.yearWritten.empty())
    appendProperty(out, "DESCRIPTION", escapedText("Rok: " + std::string(event.yearWritten)));
  appendProperty(out, "TRANSP", "TRANSPARENT");
  if (event.urgent) {
    appendProperty(out, "PRIORITY", "1");
    appendReminder(out, event.summary);
  }
  appendProperty(out, "END", "VEVENT");
}

// The window's first line holds no occasion, but the window stops there when it is no number.
void checkWindowLine(std::string_view firstLine, OccasionsCalendar& calendar) {
  try {
    readWindowDays(firstLine);
  } catch (const ConversionError& error) {
    calendar.notes.push_back({1, error.message()});
    calendar.stumbled = true;
  }
}

}  // namespace

OccasionsCalendar occasionsCalendar(std::string_view fileBytes, DayNumber from, const std::string& stamp) {
  OccasionsCalendar calendar;
  std::string& out = calendar.text;
  for (const auto& [name, value] : {std::pair{"BEGIN", "VCALENDAR"},
                                    {"VERSION", "2.0"},
                                    {"PRODID", "-//Zdarki//zdarki-sheet//PL"},
                                    {"CALSCALE", "GREGORIAN"},
                                    {"X-WR-CALNAME", "Zdarki"}}) {
    appendProperty(out, name, value);
  }
  const LineNumbers lineNumbers(fileBytes);
  LineReader reader(fileBytes);
  checkWindowLine(reader.readLine(), calendar);
  EventUids uids;
  while (!reader.atEnd()) {
    const std::string_view line = reader.readLine();
    if (!isOccasionLine(line)) continue;  // the window passes it over too
    const int lineNumber = lineNumbers.lineOf(offsetIn(fileBytes, line));
    const OccasionColumns columns = occasionColumns(line);
    OccasionFields fields;
    try {
      fields = readOccasionFields(columns);
    } catch (const ConversionError& error) {
      calendar.notes.push_back({lineNumber, error.message()});
      calendar.stumbled = true;
      continue;
    }
    const std::optional<DayNumber> start = firstDueDay(fields, from);
    if (!start) {
      calendar.notes.push_back({lineNumber, kNeverDue});
      continue;
    }
    // The description as the window shows it, before the anniversary suffix.
    const std::string summary(shownDescription(columns.description));
    appendEvent(out, {uids.of(line), stamp, *start, recurrenceRule(recurrenceOf(fields)),
                      summary, fields.year != 0 ? columns.year : std::string_view(),
                      summary.find("!!!") != std::string::npos});
  }
  appendProperty(out, "END", "VCALENDAR");
  return calendar;
}

}  // namespace zdarki
