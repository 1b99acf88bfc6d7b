#include "sheet_json.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "dayview/day_facts.h"
#include "dayview/file_names.h"
#include "dayview/holidays.h"
#include "json_writer.h"
#include "screen_text.h"

namespace zdarki {
namespace {

using Layout = JsonWriter::Layout;

// A text of the sheet as JSON gives it: the text itself, which the writer escapes in
// JSON's own way, a label's CR being its line break.
std::string_view jsonText(std::string_view utf8) {
  if (utf8.find('\r') == std::string_view::npos) return utf8;
  thread_local std::string lines;  // one buffer that serves every text
  lines.assign(utf8);
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  return lines;
}

void text(JsonWriter& json, const char* key, std::string_view utf8) {
  json.key(key);
  json.string(jsonText(utf8));
}

void number(JsonWriter& json, const char* key, std::int64_t value) {
  json.key(key);
  json.number(value);
}

std::string_view repeatName(RowRepeat repeat) {
  switch (repeat) {
    case RowRepeat::Yearly:
      return "yearly";
    case RowRepeat::Monthly:
      return "monthly";
    case RowRepeat::Daily:
      return "daily";
    case RowRepeat::DailyInMonth:
      return "daily_in_month";
    case RowRepeat::Easter:
      return "easter";
    case RowRepeat::WeekdayOfMonth:
      return "weekday_of_month";
  }
  return "yearly";
}

// The start of a row's member on one line, the comma before it included: its key needs no
// escape, and the whole is one append.
void member(std::string& row, std::string_view separatorAndKey) { row += separatorAndKey; }

void appendNumber(std::string& row, std::int64_t value) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  row.append(digits, written.ptr);
}

void appendNumberOrNull(std::string& row, const std::optional<int>& value) {
  value ? appendNumber(row, *value) : void(row += "null");
}

// One row on one line, made whole and handed to the writer in one piece: a large sheet
// writes a row for every due line. No text but the descriptions comes from the file.
void occasionJson(JsonWriter& json, const OccasionRow& row, const RowTexts& texts) {
  thread_local std::string text;  // its room kept from row to row
  text.assign("{");               // the first member has no comma before it
  member(text, R"("caption": )");
  JsonWriter::appendString(text, texts.caption);
  member(text, R"(, "days_left": )");
  appendNumber(text, row.daysLeft);
  member(text, R"(, "date": )");
  JsonWriter::appendString(text, texts.isoDate);
  member(text, R"(, "date_text": )");
  JsonWriter::appendString(text, texts.dateText);
  member(text, R"(, "weekday": )");
  JsonWriter::appendString(text, row.weekdayText());
  member(text, R"(, "description": )");
  JsonWriter::appendString(text, jsonText(row.description));
  member(text, R"(, "urgent": )");
  text += row.urgent ? "true" : "false";
  member(text, R"(, "plain_description": )");
  JsonWriter::appendString(text, jsonText(row.plainDescription()));
  member(text, R"(, "year": )");
  appendNumberOrNull(text, row.yearOfOrigin != 0 ? std::optional(row.yearOfOrigin) : std::nullopt);
  member(text, R"(, "anniversary": )");
  appendNumberOrNull(text, row.anniversary);
  member(text, R"(, "recurrence": )");
  JsonWriter::appendString(text, repeatName(row.repeat));
  member(text, R"(, "file": )");
  JsonWriter::appendString(text, row.file == RowFile::Holidays ? kHolidaysFileName : kOccasionsFileName);
  member(text, R"(, "line": )");
  appendNumber(text, row.editorLine);
  text += '}';
  json.preformatted(text);
}

void occasionsJson(JsonWriter& json, const PrintedSheet& printed) {
  json.key("occasions");
  json.beginArray();
  printed.sheet.occasions.forEach(
      [&json](const OccasionRow& row, const RowTexts& texts) { occasionJson(json, row, texts); });
  json.endArray();
}

// The names of the day, one string each; the empty line after a trailing comma is no name.
void namesJson(JsonWriter& json, const DaySheet& sheet) {
  json.key("names");
  if (!sheet.names) return json.null();
  json.beginArray(Layout::OneLine);
  for (const std::string& name : *sheet.names) {
    if (!name.empty()) json.string(jsonText(name));
  }
  json.endArray();
}

// The holidays of the day, which the window shows after the names.
void feastsJson(JsonWriter& json, const DaySheet& sheet) {
  json.key("feasts");
  json.beginArray(Layout::OneLine);
  for (const std::string& feast : sheet.feasts) json.string(jsonText(feast));
  json.endArray();
}

void calendarJson(JsonWriter& json, std::chrono::year_month_day held) {
  json.beginObject(Layout::OneLine);
  json.key("heading");
  json.string(calendarHeading(held.year() / held.month()));
  number(json, "year", numberOf(held.year()));
  number(json, "month", numberOf(held.month()));
  number(json, "day", numberOf(held.day()));
  json.endObject();
}

void dayFactsJson(JsonWriter& json, const DaySheet& sheet) {
  const DayFacts& facts = sheet.facts;
  text(json, "weekday", facts.weekday);
  text(json, "date_text", facts.dateInWords);
  number(json, "quarter", facts.quarter);
  number(json, "week", facts.week);
  number(json, "day_of_year", facts.dayOfYear);
  text(json, "quarter_week_day", facts.quarterWeekDay);
  json.key("zodiac");
  json.beginObject(Layout::OneLine);
  text(json, "name", facts.signName);
  text(json, "range", facts.signRange);
  json.key("symbol");
  json.string(facts.signSymbol);
  json.endObject();
  json.key("season");
  json.beginObject(Layout::OneLine);
  text(json, "name", facts.seasonName);
  text(json, "range", facts.seasonRange);
  json.endObject();
  json.key("calendars");
  json.beginArray();
  calendarJson(json, facts.date);
  calendarJson(json, sheet.secondCalendar);
  json.endArray();
}

// The place of the error, each fact a member of its own; null where it is not known.
void sheetErrorJson(JsonWriter& json, const SheetError& error) {
  json.beginObject(Layout::OneLine);
  text(json, "file", error.file);
  json.key("line");
  error.line > 0 ? json.number(error.line) : json.null();
  json.key("field");
  error.field ? json.string(*error.field) : json.null();
  json.key("text");
  error.text ? json.string(*error.text) : json.null();
  text(json, "message", error.message);
  json.endObject();
}

void nullMembers(JsonWriter& json, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    json.key(key);
    json.null();
  }
}

}  // namespace

void beginAnswer(JsonWriter& json) {
  json.beginObject();
  json.plainKey("version");
  json.number(kJsonVersion);
}

void writeDaySheetJson(const PrintedSheet& printed, const std::optional<SheetError>& error,
                       std::ostream& out) {
  const DaySheet& sheet = printed.sheet;
  JsonWriter json(out);
  beginAnswer(json);
  json.key("date");
  json.string(isoDate(decodeDate(sheet.shown)));
  json.key("window");
  sheet.windowDays ? json.number(*sheet.windowDays) : json.null();
  json.key("heading");
  printed.complete() ? json.string(jsonText(sheet.heading())) : json.null();
  occasionsJson(json, printed);
  if (printed.complete()) {
    namesJson(json, sheet);
    feastsJson(json, sheet);
    dayFactsJson(json, sheet);
  } else {
    nullMembers(json, {"names", "feasts", "weekday", "date_text", "quarter", "week", "day_of_year",
                       "quarter_week_day", "zodiac", "season", "calendars"});
  }
  json.key("error");
  error ? sheetErrorJson(json, *error) : json.null();
  json.endObject();
}

void writeNameDaysJson(const std::string& nameUtf8, DayNumber shown, const std::vector<NameDay>& days,
                       std::ostream& out) {
  JsonWriter json(out);
  beginAnswer(json);
  json.key("name");
  json.string(nameUtf8);
  json.key("dates");
  json.beginArray();
  for (const NameDay& day : days) {
    json.beginObject();
    text(json, "date", isoDate(decodeDate(shown + day.daysLeft)));
    text(json, "date_text", day.dateText);
    text(json, "weekday", day.weekday);
    number(json, "days_left", day.daysLeft);
    json.key("names");
    json.beginArray(Layout::OneLine);
    for (const std::string_view name : namesOfLabel(day.names)) json.string(jsonText(name));
    json.endArray();
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

}  // namespace zdarki
