#include "day_facts.h"

#include <array>
#include <cstdio>

#include "encoding.h"
#include "tables.h"

namespace zdarki {
namespace {

// A range of days of the year by month * 100 + day, both ends included; a range whose
// first day comes after its last one wraps over the new year.
struct DayRange {
  int first;
  int last;
  bool holds(int key) const { return first <= last ? key >= first && key <= last : key >= first || key <= last; }
};

constexpr int keyOf(int month, int day) { return month * 100 + day; }

struct SignEntry {
  ZodiacSign sign;
  DayRange range;
};

constexpr std::array<SignEntry, 12> kSigns = {{
    {{1, "Koziorożec", "21 grudzień - 19 styczeń"}, {1221, 119}},
    {{2, "Wodnik", "20 styczeń - 18 luty"}, {120, 218}},
    {{3, "Ryby", "19 luty - 19 marzec"}, {219, 319}},
    {{4, "Baran", "20 marzec - 18 kwiecień"}, {320, 418}},
    {{5, "Byk", "19 kwiecień - 19 maj"}, {419, 519}},
    {{6, "Bliźnięta", "20 maj - 20 czerwiec"}, {520, 620}},
    {{7, "Rak", "21 czerwiec - 21 lipiec"}, {621, 721}},
    {{8, "Lew", "22 lipiec - 21 sierpień"}, {722, 821}},
    {{9, "Panna", "22 sierpień - 21 wrzesień"}, {822, 921}},
    {{10, "Waga", "22 wrzesień - 22 październik"}, {922, 1022}},
    {{11, "Skorpion", "23 październik - 21 listopad"}, {1023, 1121}},
    {{12, "Strzelec", "22 listopad - 20 grudzień"}, {1122, 1220}},
}};

struct SeasonEntry {
  Season season;
  DayRange range;
};

constexpr std::array<SeasonEntry, 4> kSeasons = {{
    {{"Wiosna", "21 marzec - 20 czerwiec"}, {321, 620}},
    {{"Lato", "21 czerwiec - 21 wrzesień"}, {621, 921}},
    {{"Jesień", "22 wrzesień - 20 grudzień"}, {922, 1220}},
    {{"Zima", "21 grudzień - 20 marzec"}, {1221, 320}},
}};

template <typename Entry>
const Entry& entryHolding(const Entry* begin, const Entry* end, int key) {
  for (const Entry* entry = begin; entry != end; ++entry) {
    if (entry->range.holds(key)) return *entry;
  }
  return *begin;  // unreachable for a real date: the ranges cover the whole year
}

// A calendar still holding 29 February cannot take a common year: it steps to the 1st of
// its month first, so that a jump from 29 February into another year does not fail.
void keepDayValidInYear(SheetCalendar calendar, int year, DaySheetView& view) {
  if (view.calendarDay(calendar) > daysInMonth(year, view.calendarMonth(calendar))) {
    view.setCalendarDay(calendar, 1);
  }
}

void moveCalendars(const CivilDate& shown, DaySheetView& view) {
  using enum SheetCalendar;
  keepDayValidInYear(Calendar1, shown.year, view);
  view.setCalendarYear(Calendar1, shown.year);
  keepDayValidInYear(Calendar2, view.calendarYear(Calendar1), view);
  view.setCalendarYear(Calendar2, view.calendarYear(Calendar1));
  // The day goes to 1 before the month changes, so every date passed through exists.
  view.setCalendarDay(Calendar1, 1);
  view.setCalendarMonth(Calendar1, shown.month);
  view.setCalendarDay(Calendar1, shown.day);
  view.setCalendarDay(Calendar2, 1);
  if (view.calendarMonth(Calendar1) == 12) {
    view.setCalendarMonth(Calendar2, 1);
    view.setCalendarYear(Calendar2, view.calendarYear(Calendar1) + 1);
  } else {
    view.setCalendarMonth(Calendar2, view.calendarMonth(Calendar1) + 1);
  }
}

std::string calendarHeading(SheetCalendar calendar, const DaySheetView& view) {
  return monthNominative(view.calendarMonth(calendar)) + " " + fourDigitYear(view.calendarYear(calendar));
}

}  // namespace

const ZodiacSign& zodiacSignOf(int month, int day) {
  return entryHolding(kSigns.data(), kSigns.data() + kSigns.size(), keyOf(month, day)).sign;
}

const Season& seasonOf(int month, int day) {
  return entryHolding(kSeasons.data(), kSeasons.data() + kSeasons.size(), keyOf(month, day)).season;
}

std::string fourDigitYear(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

DayFacts dayFactsOf(DayNumber shown) {
  const CivilDate date = decodeDate(shown);
  const ZodiacSign& sign = zodiacSignOf(date.month, date.day);
  const Season& season = seasonOf(date.month, date.day);
  DayFacts facts;
  facts.dayOfYear = shown - encodeDate(date.year, 1, 1) + 1;
  facts.week = facts.dayOfYear / 7 + 1;
  facts.glyph = zodiacGlyph(sign.number);
  facts.signRange = utf8ToCp1250(sign.range);
  facts.signName = utf8ToCp1250(sign.name);
  facts.seasonName = utf8ToCp1250(season.name);
  facts.seasonRange = utf8ToCp1250(season.range);
  facts.weekday = weekdayName(dayOfWeek(shown));
  facts.dateInWords = std::to_string(date.day) + " " + monthGenitive(date.month) + " " + fourDigitYear(date.year);
  facts.quarterWeekDay = quarterDigit(date.month) + utf8ToCp1250(" kwartał") + "\r" + std::to_string(facts.week) +
                         utf8ToCp1250(" tydzień, ") + std::to_string(facts.dayOfYear) + utf8ToCp1250(" dzień roku");
  return facts;
}

void showDayFacts(DayNumber shown, DayNumber& yearStart, DaySheetView& view) {
  const DayFacts facts = dayFactsOf(shown);
  const CivilDate date = decodeDate(shown);
  view.setLabelText(SheetLabel::label7, facts.glyph);
  view.setLabelText(SheetLabel::Label8, facts.signRange);
  view.setLabelText(SheetLabel::Label10, facts.signName);
  view.setLabelText(SheetLabel::Label12, facts.seasonName);
  view.setLabelText(SheetLabel::Label11, facts.seasonRange);
  yearStart = encodeDate(date.year, 1, 1);
  view.setLabelText(SheetLabel::Label6, facts.weekday);
  view.setLabelText(SheetLabel::Label5, facts.dateInWords);
  view.setLabelText(SheetLabel::Label9, facts.quarterWeekDay);
  view.setProgress(facts.dayOfYear);
  moveCalendars(date, view);
  view.setLabelText(SheetLabel::Label3, calendarHeading(SheetCalendar::Calendar1, view));
  view.setLabelText(SheetLabel::Label4, calendarHeading(SheetCalendar::Calendar2, view));
}

}  // namespace zdarki
