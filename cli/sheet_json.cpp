#include "sheet_json.h"

#include <QJsonArray>
#include <cstdio>

#include "dayview/tables.h"
#include "screen_text.h"

namespace zdarki {
namespace {

QJsonValue text(const std::string& cp1250) { return QString::fromStdString(screenText(cp1250)); }

QJsonValue labelValue(const SheetRecord& record, SheetLabel label) {
  return record.label(label) ? text(*record.label(label)) : QJsonValue(QJsonValue::Null);
}

// Every caption is the days left in at least two digits and " dni".
int daysLeftOf(const OccasionRow& row) { return std::stoi(row.caption); }

QJsonArray occasionsJson(const SheetRecord& record) {
  QJsonArray rows;
  for (const OccasionRow& row : record.rows) {
    rows.append(QJsonObject{{"caption", text(row.caption)},
                            {"days_left", daysLeftOf(row)},
                            {"weekday", text(row.weekday)},
                            {"date", text(row.date)},
                            {"description", text(row.description)},
                            {"urgent", row.image == 0},
                            {"image", row.image}});
  }
  return rows;
}

QJsonValue zodiacJson(const SheetRecord& record) {
  const auto& glyph = record.label(SheetLabel::label7);
  if (!glyph) return QJsonValue::Null;
  return QJsonObject{{"name", labelValue(record, SheetLabel::Label10)},
                     {"range", labelValue(record, SheetLabel::Label8)},
                     {"symbol", QString::fromStdString(zodiacSymbolUtf8(glyph->empty() ? '\0' : glyph->front()))}};
}

QJsonValue seasonJson(const SheetRecord& record) {
  if (!record.label(SheetLabel::Label12)) return QJsonValue::Null;
  return QJsonObject{{"name", labelValue(record, SheetLabel::Label12)},
                     {"range", labelValue(record, SheetLabel::Label11)}};
}

QJsonObject calendarJson(const SheetRecord& record, SheetCalendar calendar, SheetLabel heading) {
  const CalendarDate& held = record.calendar(calendar);
  return QJsonObject{{"heading", labelValue(record, heading)},
                     {"year", held.year()},
                     {"month", held.month()},
                     {"day", held.day()}};
}

// The calendars count as day facts: shown once the refresh has written their headings.
QJsonValue calendarsJson(const SheetRecord& record) {
  if (!record.label(SheetLabel::Label4)) return QJsonValue::Null;
  return QJsonArray{calendarJson(record, SheetCalendar::Calendar1, SheetLabel::Label3),
                    calendarJson(record, SheetCalendar::Calendar2, SheetLabel::Label4)};
}

template <typename T>
QJsonValue orNull(const std::optional<T>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::string isoDate(CivilDate date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

QJsonObject daySheetJson(const DaySheet& sheet, CivilDate shown) {
  const SheetRecord& record = sheet.record;
  return QJsonObject{
      {"date", QString::fromStdString(isoDate(shown))},
      {"heading", labelValue(record, SheetLabel::Label1)},
      {"window", orNull(sheet.windowDays)},
      {"occasions", occasionsJson(record)},
      {"names", labelValue(record, SheetLabel::Label2)},
      {"weekday", labelValue(record, SheetLabel::Label6)},
      {"date_text", labelValue(record, SheetLabel::Label5)},
      {"quarter_week_day", labelValue(record, SheetLabel::Label9)},
      {"day_of_year", orNull(record.progress)},
      {"zodiac", zodiacJson(record)},
      {"season", seasonJson(record)},
      {"calendars", calendarsJson(record)},
      {"error", sheet.error ? text(*sheet.error) : QJsonValue(QJsonValue::Null)},
  };
}

QJsonObject nameDaysJson(const std::string& nameUtf8, const std::vector<NameDay>& days) {
  QJsonArray dates;
  for (const NameDay& day : days) {
    dates.append(QJsonObject{{"month", day.month},
                             {"day", day.day},
                             {"date", text(day.dateText)},
                             {"weekday", text(day.weekday)},
                             {"days_left", day.daysLeft},
                             {"names", text(day.names)}});
  }
  return QJsonObject{{"name", QString::fromStdString(nameUtf8)}, {"dates", dates}};
}

}  // namespace zdarki
