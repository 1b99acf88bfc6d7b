#include "icalendar.h"

#include <nettle/sha2.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <sstream>
#include <vector>

#include "checked_output.h"
#include "dayview/conversion.h"
#include "dayview/occasions.h"
#include "dayview/recurrence.h"
#include "ics_text.h"

namespace zdarki {
namespace {

constexpr const char* kNeverDue =
    "month 00 and day 00: always the shown day of the next month, never due on a day of its own; no event";

// The UID holds this many bytes of the SHA-256 of the line, as hexadecimal digits.
constexpr std::size_t kUidDigestBytes = 16;

// `value` in decimal, with leading zeros up to `Width` digits.
template <std::size_t Width>
void appendPadded(std::string& out, int value) {
  std::array<char, 12> digits{};
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const auto count = static_cast<std::size_t>(end - digits.data());
  if (count < Width) out.append(Width - count, '0');
  out.append(digits.data(), count);
}

// "20270417"
void appendIcsDate(std::string& out, DayNumber day) {
  const std::chrono::year_month_day date = decodeDate(day);
  appendPadded<4>(out, numberOf(date.year()));
  appendPadded<2>(out, numberOf(date.month()));
  appendPadded<2>(out, numberOf(date.day()));
}

using UidDigest = std::array<std::uint8_t, kUidDigestBytes>;

// The first bytes of the SHA-256 of the text.
UidDigest uidDigest(std::string_view text) {
  sha256_ctx context{};
  sha256_init(&context);
  sha256_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
  UidDigest digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

void appendHex(std::string& out, const UidDigest& digest) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  for (const std::uint8_t byte : digest) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
  }
}

// How often each line came before, counted by the digest its UID is made of: lines of the
// same text have the same digest, and lines of the same digest would have the same UID, so
// the count keeps every UID apart while no line's text is kept. An open table probed in
// line, because the key's hash comes free (the digest); a slot is 20 bytes a distinct line.
class LineCounts {
 public:
  // Asks for the digest's slot ahead of countAgain: on a large file the table is far larger
  // than the cache, and each distinct line's slot is a miss.
  void prefetch(const UidDigest& digest) const {
    __builtin_prefetch(&slots_[hashOf(digest) & (slots_.size() - 1)]);
  }

  // The number of lines of this digest before it; counts this one.
  std::uint32_t countAgain(const UidDigest& digest) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    Slot& slot = slotFor(digest);
    if (slot.seen == 0) {
      slot.digest = digest;
      ++used_;
    }
    return slot.seen++;
  }

 private:
  struct Slot {
    UidDigest digest{};
    std::uint32_t seen = 0;  // 0: a free slot
  };

  static std::size_t hashOf(const UidDigest& digest) {
    std::uint64_t hash = 0;
    std::memcpy(&hash, digest.data(), sizeof hash);
    return static_cast<std::size_t>(hash);
  }

  // The slot of the digest, or the free one where it goes.
  Slot& slotFor(const UidDigest& digest) {
    const std::size_t mask = slots_.size() - 1;  // a power of two
    for (std::size_t index = hashOf(digest) & mask;; index = (index + 1) & mask) {
      Slot& slot = slots_[index];
      if (slot.seen == 0 || slot.digest == digest) return slot;
    }
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.seen != 0) slotFor(slot.digest) = slot;
    }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(64);
  std::size_t used_ = 0;
};

// A UID that follows the line's text wherever the line stands: the n-th line of the same
// text gets "-n", so identical lines stay apart and no other line's UID depends on them.
class EventUids {
 public:
  // The digest of a line whose UID is asked for soon.
  UidDigest digestAhead(std::string_view lineText) const {
    const UidDigest digest = uidDigest(lineText);
    counts_.prefetch(digest);
    return digest;
  }

  void append(std::string& out, const UidDigest& digest) {
    const std::uint32_t sameBefore = counts_.countAgain(digest);
    appendHex(out, digest);
    out += '-';
    appendPadded<1>(out, static_cast<int>(sameBefore + 1));
    out += "@zdarki";
  }

 private:
  LineCounts counts_;
};

// The RRULE of each recurrence, made once: a large file repeats the same few hundred.
class RecurrenceRules {
 public:
  std::string_view of(const Recurrence& recurrence) {
    const auto month = static_cast<std::size_t>(recurrence.month),
               day = static_cast<std::size_t>(recurrence.day);
    if (month >= kMonths || day >= kDays) return others_.emplace_back(recurrenceRule(recurrence));
    std::string& rule = rules_[month * kDays + day];  // month and day tell the kind apart
    if (rule.empty()) rule = recurrenceRule(recurrence);
    return rule;
  }

 private:
  static constexpr std::size_t kMonths = 13, kDays = 32;  // 0..12 and 0..31
  std::array<std::string, kMonths * kDays> rules_;
  std::deque<std::string> others_;  // none after the limits of the fields; kept in place
};

// The name of a content line ("DTSTART;VALUE=DATE"): a type of its own, so that a name
// and a value cannot change places.
struct PropertyName {
  constexpr PropertyName(const char* name) : text(name) {}  // not explicit: every name is a literal
  std::string_view text;
};

// The calendar's content lines, gathered into a piece that goes to the stream when full.
class CalendarWriter {
 public:
  explicit CalendarWriter(std::ostream& out) : out_(out) { piece_.reserve(kOutputPiece + kOutputPiece / 4); }

  void property(PropertyName name, std::string_view value) {
    line_.assign(name.text);
    line_ += ':';
    line_.append(value);
    appendFoldedLine(piece_, line_);
  }

  // A TEXT value, escaped.
  void textProperty(PropertyName name, std::string_view text) {
    value_.clear();
    appendEscapedText(value_, text);
    property(name, value_);
  }

  void dateProperty(PropertyName name, DayNumber day) {
    value_.clear();
    appendIcsDate(value_, day);
    property(name, value_);
  }

  // Room for a value made in place.
  std::string& freshValue() {
    value_.clear();
    return value_;
  }
  const std::string& value() const { return value_; }

  // Sends a full piece; false once the stream has failed.
  bool sendWhenFull() {
    if (piece_.size() >= kOutputPiece) send();
    return static_cast<bool>(out_);
  }

  void send() {
    out_.write(piece_.data(), static_cast<std::streamsize>(piece_.size()));
    piece_.clear();
  }

 private:
  std::ostream& out_;
  std::string piece_, line_, value_;
};

struct EventParts {
  UidDigest digest{};  // of the line's text, for its UID
  std::string_view stamp;
  DayNumber start = 0;
  std::string_view rule, summary;
  std::string_view yearWritten;  // empty for a line without a year of origin
  bool urgent = false;
  std::string_view dates = {};   // RDATE's value, for an event without a rule
  std::string_view source = {};  // "swieta.txt:N" for a holiday's event
};

// Urgent lines blink in the window; the calendar raises them with a reminder at 9:00 on the day.
void writeReminder(CalendarWriter& writer, std::string_view summary) {
  writer.property("BEGIN", "VALARM");
  writer.property("ACTION", "DISPLAY");
  writer.textProperty("DESCRIPTION", summary);
  writer.property("TRIGGER;RELATED=START", "PT9H");
  writer.property("END", "VALARM");
}

void writeEvent(CalendarWriter& writer, EventUids& uids, const EventParts& event) {
  writer.property("BEGIN", "VEVENT");
  uids.append(writer.freshValue(), event.digest);
  writer.property("UID", writer.value());
  writer.property("DTSTAMP", event.stamp);
  writer.dateProperty("DTSTART;VALUE=DATE", event.start);
  writer.dateProperty("DTEND;VALUE=DATE", event.start + 1);
  if (!event.rule.empty()) writer.property("RRULE", event.rule);
  if (!event.dates.empty()) writer.property("RDATE;VALUE=DATE", event.dates);
  writer.textProperty("SUMMARY", event.summary);
  // "Rok: " has nothing to escape; with the four characters of the year it stays within a
  // string's own room, so an event costs no allocation for it.
  if (!event.yearWritten.empty()) {
    writer.textProperty("DESCRIPTION", std::string("Rok: ").append(event.yearWritten));
  }
  writer.property("TRANSP", "TRANSPARENT");
  if (!event.source.empty()) writer.property("X-ZDARKI-SOURCE", event.source);
  if (event.urgent) {
    writer.property("PRIORITY", "1");
    writeReminder(writer, event.summary);
  }
  writer.property("END", "VEVENT");
}

// The window's first line holds no occasion, but the window stops there when it is no number.
void checkWindowLine(std::string_view firstLine, CalendarNotes& notes) {
  try {
    readWindowDays(firstLine);
  } catch (const ConversionError& error) {
    notes.notes.push_back({1, error.message()});
    notes.stumbled = true;
  }
}

// The days of an Easter rule on or after `from`, for the Easter Sundays up to
// kEasterYearsAhead years after `from`'s, joined as RDATE takes them; the first is the start.
struct EasterDates {
  DayNumber start = 0;
  std::string rest;  // "20270329,20280417,..."
};

std::optional<EasterDates> easterDates(const HolidayRule& rule, DayNumber from) {
  const int first = numberOf(decodeDate(from).year());
  std::optional<EasterDates> dates;
  // An offset reaches into the year before Easter's, so the year before is asked too.
  for (int easterYear = first - 1; easterYear <= first + kEasterYearsAhead; ++easterYear) {
    const auto date = holidayInYear(rule, std::chrono::year{easterYear});
    if (!date || encodeDate(*date) < from) continue;
    if (!dates) {
      dates = EasterDates{encodeDate(*date), {}};
      continue;
    }
    if (!dates->rest.empty()) dates->rest += ',';
    appendIcsDate(dates->rest, encodeDate(*date));
  }
  return dates;
}

void writeHolidayEvents(const HolidaysFile& holidays, DayNumber from, std::string_view stamp,
                        CalendarWriter& writer, EventUids& uids) {
  for (const HolidayLine& line : holidays.rules) {
    // The UID follows the rule and its description, wherever the line stands.
    const std::string key = std::string(kHolidaysFileName) + " " + line.ruleText + " " + line.description;
    const std::string summary(shownDescription(line.description));
    const std::string source = std::string(kHolidaysFileName) + ":" + std::to_string(line.lineNumber);
    EventParts event;
    event.digest = uidDigest(key);
    event.stamp = stamp;
    event.summary = summary;
    event.urgent = marksUrgent(summary);
    event.source = source;
    std::string rule;
    std::optional<EasterDates> dates;
    if (const auto* weekdayRule = std::get_if<WeekdayRule>(&line.rule)) {
      const std::optional<DayNumber> start = nextHoliday(line.rule, from);
      if (!start) continue;
      event.start = *start;
      rule = weekdayRecurrenceRule(*weekdayRule);
      event.rule = rule;
    } else {
      dates = easterDates(line.rule, from);
      if (!dates) continue;
      event.start = dates->start;
      event.dates = dates->rest;
    }
    writeEvent(writer, uids, event);
  }
}

}  // namespace

std::string weekdayRecurrenceRule(const WeekdayRule& rule) {
  constexpr std::array<std::string_view, 7> kDays = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  std::string text = "FREQ=YEARLY;BYMONTH=" + std::to_string(numberOf(rule.month)) + ";BYDAY=";
  text += rule.ordinal == WeekdayRule::kLast ? "-1" : std::to_string(rule.ordinal);
  text += kDays[rule.weekday.c_encoding()];
  return text;
}

CalendarNotes writeOccasionsCalendar(TextLineReader& reader, DayNumber from, std::string_view stamp,
                                     std::ostream& out, const HolidaysFile* holidays) {
  CalendarNotes found;
  CalendarWriter writer(out);
  for (const auto& [name, value] : {std::pair{"BEGIN", "VCALENDAR"},
                                    {"VERSION", "2.0"},
                                    {"PRODID", "-//Zdarki//zdarki-sheet//PL"},
                                    {"CALSCALE", "GREGORIAN"},
                                    {"X-WR-CALNAME", "Zdarki"}}) {
    writer.property(name, value);
  }
  EditorLines editorLines(reader.lineEnd());
  const std::string_view first = reader.readLineAsRead();
  editorLines.pass(first);
  checkWindowLine(reader.decoded(first), found);
  EventUids uids;
  RecurrenceRules rules;
  for (int lineNumber = 2; !reader.atEnd() && writer.sendWhenFull(); ++lineNumber) {
    const std::string_view asRead = reader.readLineAsRead();
    const int editorLine = editorLines.of(lineNumber);
    editorLines.pass(asRead);
    const std::string_view line = reader.decoded(asRead);  // valid until the next line is read
    if (!isOccasionLine(line)) continue;                   // the window passes it over too
    // The count's slot is asked for first, to be in the cache when the UID is written.
    const UidDigest digest = uids.digestAhead(line);
    const OccasionColumns columns = occasionColumns(line);
    const FieldsOfLine read = fieldsOfLine(columns, lineNumber);
    if (read.error) {
      found.notes.push_back({editorLine, read.error->message()});
      found.stumbled = true;
      continue;
    }
    const OccasionFields& fields = read.fields;
    const std::optional<DayNumber> start = firstDueDay(fields, from);
    if (!start) {
      found.notes.push_back({editorLine, kNeverDue});
      continue;
    }
    // The description as the window shows it, before the anniversary suffix.
    const std::string_view summary = shownDescription(columns.description);
    writeEvent(writer, uids,
               {digest, stamp, *start, rules.of(recurrenceOf(fields)), summary,
                fields.year != 0 ? columns.year : std::string_view(), marksUrgent(summary)});
  }
  if (holidays) writeHolidayEvents(*holidays, from, stamp, writer, uids);
  writer.property("END", "VCALENDAR");
  writer.send();
  return found;
}

CalendarNotes writeOccasionsCalendar(std::string_view fileBytes, DayNumber from, std::string_view stamp,
                                     std::ostream& out, const HolidaysFile* holidays) {
  TextLineReader reader(fileBytes);
  return writeOccasionsCalendar(reader, from, stamp, out, holidays);
}

TextLineReader settledReader(const std::string& path) {
  TextLineReader reader = TextLineReader::ofFile(path);
  // Whatever the first piece told, the walk is made once, in the whole file's own.
  reader.mustReadAgain();
  reader.readAgain();
  return reader;
}

OccasionsCalendar occasionsCalendar(std::string_view fileBytes, DayNumber from, const std::string& stamp) {
  std::ostringstream text;
  OccasionsCalendar calendar;
  static_cast<CalendarNotes&>(calendar) = writeOccasionsCalendar(fileBytes, from, stamp, text);
  calendar.text = std::move(text).str();
  return calendar;
}

}  // namespace zdarki
