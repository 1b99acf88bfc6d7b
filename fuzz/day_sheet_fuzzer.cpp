// The whole refresh of the day sheet over any occasions, names and holidays files, for any shown
// date the sheet can reach, in every run mode, and the next day's refresh after it (the
// scroll bar's step); then the checker of both files and the forms of a typed name that
// the name-day lookup tries. Every input ends in a day sheet or the program's own
// conversion error. The rows the window's list shows are the rows zdarki-sheet writes,
// text for text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "cli/file_check.h"
#include "cli/printed_sheet.h"
#include "cli/sheet_json.h"
#include "cli/sheet_text.h"
#include "dayview/conversion.h"
#include "dayview/date.h"
#include "dayview/day_facts.h"
#include "dayview/encoding.h"
#include "dayview/file_names.h"
#include "dayview/holidays.h"
#include "dayview/name_days.h"
#include "dayview/name_forms.h"
#include "dayview/refresh.h"
#include "require.h"
#include "tests/support/sheet_record.h"

namespace {

// From the first day the tables know to a start date far ahead, plus a year of browsing.
const zdarki::DayNumber kFirstShown = zdarki::encodeDate(std::chrono::year{1900} / 1 / 1);
const zdarki::DayNumber kLastShown = zdarki::encodeDate(std::chrono::year{2200} / 12 / 31);

void refreshTwice(zdarki::DayNumber shown, zdarki::RunMode mode, const std::string& occasions,
                  const std::string& names, const std::string& holidays) {
  const zdarki::SheetSources sources{[&] { return zdarki::FileBytes::borrowing(occasions); },
                                     [&] { return zdarki::FileBytes::borrowing(names); },
                                     [&] { return zdarki::FileBytes::borrowing(holidays); }};
  zdarki::SheetRecord sheet(zdarki::decodeDate(shown));
  zdarki::SheetState state;
  for (const zdarki::DayNumber day : {shown, shown + 1}) {
    try {
      zdarki::wyswietlanie(day, sources, mode, state, sheet);
    } catch (const zdarki::ConversionError&) {
      // A malformed field: the program's own error, shown to the user.
    }
  }
}

// One sheet, shown by the window and written by zdarki-sheet: the list's rows, with the texts
// its columns show, are the rows zdarki-sheet writes with the texts it writes; both write
// the same number of rows.
void windowAndSheetAgree(zdarki::DayNumber shown, const std::string& occasions, const std::string& names,
                         const std::string& holidays) {
  const zdarki::SheetSources sources{[&] { return zdarki::FileBytes::borrowing(occasions); },
                                     [&] { return zdarki::FileBytes::borrowing(names); },
                                     [&] { return zdarki::FileBytes::borrowing(holidays); }};
  zdarki::PrintedSheet printed;
  printed.sheet = zdarki::buildDaySheet(shown, sources, zdarki::RunMode::Normal);
  printed.error = printed.sheet.error;
  zdarki::SheetRecord window(zdarki::decodeDate(shown));
  zdarki::SheetState state;
  try {
    zdarki::applyDaySheet(printed.sheet, state, window);
  } catch (const zdarki::ConversionError&) {
    // The window shows its error after the rows before it.
  }
  std::size_t index = 0;
  printed.sheet.occasions.forEach([&](const zdarki::OccasionRow& row, const zdarki::RowTexts& texts) {
    FUZZ_REQUIRE(index < window.rows.size());
    const zdarki::OccasionRow& shownRow = window.rows[index++];
    FUZZ_REQUIRE(shownRow == row);
    FUZZ_REQUIRE(shownRow.caption() == texts.caption);
    FUZZ_REQUIRE(shownRow.dateText() == texts.dateText);
    FUZZ_REQUIRE(zdarki::isoDate(shownRow.date) == texts.isoDate);
  });
  FUZZ_REQUIRE(index == window.rows.size());
  std::ostringstream out;
  std::optional<zdarki::SheetError> error;
  if (printed.error)
    error = zdarki::SheetError{.file = "", .line = 0, .field = {}, .text = {}, .message = *printed.error};
  zdarki::writeDaySheetJson(printed, error, out);
  zdarki::writeDaySheetText(printed, {true}, out);
}

void checkFiles(const std::string& occasions, const std::string& names) {
  for (const auto& problem : zdarki::checkOccasionsFile(occasions))
    zdarki::problemLine(std::string(zdarki::kOccasionsFileName), problem);
  for (const auto& problem : zdarki::checkNamesFile(names))
    zdarki::problemLine(std::string(zdarki::kNamesFileName), problem);
}

// Every rule of the holidays file has its next day on or after the shown date, and a due
// row lies within the window.
void checkHolidays(const std::string& holidays, zdarki::DayNumber shown) {
  for (const auto& problem : zdarki::checkHolidaysFile(holidays))
    zdarki::problemLine(std::string(zdarki::kHolidaysFileName), problem);
  const zdarki::HolidaysFile file = zdarki::readHolidaysFile(holidays);
  for (const zdarki::HolidayLine& line : file.rules) {
    const auto next = zdarki::nextHoliday(line.rule, shown);
    FUZZ_REQUIRE(!next || *next >= shown);
  }
  zdarki::holidayRowsDue(file, shown, 99, [](const zdarki::OccasionRow& row) {
    FUZZ_REQUIRE(row.daysLeft >= 0 && row.daysLeft <= 99);
  });
  zdarki::feastsOn(file, shown);
}

// Folding keeps one character one character; the typed name itself is always the first
// form tried.
void tryNameForms(const std::string& name, const std::string& names, zdarki::DayNumber from) {
  const std::string folded = zdarki::foldName(name);
  FUZZ_REQUIRE(zdarki::utf8Length(folded) == zdarki::utf8Length(name));
  const auto candidates = zdarki::genitiveCandidates(name);
  FUZZ_REQUIRE(candidates.empty() == name.empty());
  FUZZ_REQUIRE(candidates.empty() || candidates.front() == folded);
  zdarki::nameDaysOf(zdarki::NamesReader(names), name, from);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto shown = input.ConsumeIntegralInRange<zdarki::DayNumber>(kFirstShown, kLastShown);
  const auto mode = static_cast<zdarki::RunMode>(input.ConsumeIntegralInRange<int>(0, 2));
  const std::string name = input.ConsumeRandomLengthString(64);
  const std::string names = input.ConsumeRandomLengthString(size);
  const std::string holidays = input.ConsumeRandomLengthString(size);
  const std::string occasions = input.ConsumeRemainingBytesAsString();

  refreshTwice(shown, mode, occasions, names, holidays);
  windowAndSheetAgree(shown, occasions, names, holidays);
  checkFiles(occasions, names);
  checkHolidays(holidays, shown);
  tryNameForms(name, names, shown);
  return 0;
}
