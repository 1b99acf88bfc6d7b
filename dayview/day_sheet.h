#pragma once
// The day sheet of one shown date as a value: what a refresh finds in the two files and the
// date, before anything shows it. The window, the text front end and the JSON front end all
// render this one value. Texts are UTF-8.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "date.h"
#include "day_facts.h"
#include "file_names.h"
#include "occasion_row.h"
#include "sheet_rows.h"
#include "text_file.h"

namespace zdarki {

enum class RunMode : int {
  Silent = 0,     // /O: the program ends without a window when nothing is due
  Normal = 1,     // no state file
  StateFile = 2,  // a state file is named: shown once a day
};

// Where the two files come from; each is read afresh at every refresh. The occasions
// file's lines, in either encoding: the scan decodes each line as it reads it, so that a
// large file is never converted whole, and from a file (filesInFolder) it is read in
// pieces as the scan goes, never held whole. The names file, which is small, as the
// program's text (readTextFile). The holidays file, which is small, as read; none when
// the function is empty.
struct SheetSources {
  std::function<TextLineReader()> occasions;
  std::function<FileBytes()> names;
  std::function<FileBytes()> holidays = {};
};

// Sources reading "zdarki.txt", "imiona.txt" and "swieta.txt" in a folder ("" for the
// current one).
SheetSources filesInFolder(const std::string& folder,
                           std::string_view occasionsFileName = kOccasionsFileName);

// How far a refresh got.
enum class RefreshEnd {
  AtConversionError,  // a malformed field of the occasions file: the rows before it, nothing else
  SilentNothingDue,   // silent mode and no row due: the (empty) list alone
  Complete,           // the whole sheet
};

struct DaySheet {
  DayNumber shown = 0;
  std::optional<std::int32_t> windowDays;  // the window of the first line, when it is a number
  SheetRows occasions;                     // in caption order, the holidays' among them
  RefreshEnd end = RefreshEnd::Complete;
  std::optional<std::string> error;  // the message of the error that stopped the refresh
  int errorLine = 0;                 // its line in the occasions file as the program reads lines; 0 unknown
  // The lines of the holidays file that hold no rule the program knows: passed over.
  std::vector<int> unreadableHolidayLines;

  // Only when the refresh is complete:
  // The lines of the names label (the last one empty after a trailing comma); nothing when
  // no record of the names file is for the shown date.
  std::optional<std::vector<std::string>> names;
  std::vector<std::string> feasts;  // the descriptions of the holidays on the shown date
  DayFacts facts;
  std::chrono::year_month_day secondCalendar;  // the first calendar holds facts.date

  bool complete() const { return end == RefreshEnd::Complete; }
  std::string heading() const;  // the list's heading, from the window
  // The names label is written when the day has names or feasts.
  bool showsNames() const { return names.has_value() || !feasts.empty(); }
  // The names label's text: the names' lines, then the feasts', joined by CR.
  std::string namesLabel() const;
};

// The message of a missing occasions file: "Brak pliku z danymi:\r" + folder + "/" + file name.
std::string missingFileMessage(const std::string& currentDir, std::string_view fileName);

// The heading of the occasions list for a window of so many days.
std::string occasionsHeading(int windowDays);

// The day sheet of `shown`. The holidays' rows join the occasions' after the occasions file
// was read to its end, the holidays file's lines that give no rule being passed over. The
// names file is read only when the refresh gets as far as the names. A conversion error
// ends the sheet where it was raised: `error` holds its message and `occasions` the rows
// found before it.
DaySheet buildDaySheet(DayNumber shown, const SheetSources& sources, RunMode mode);

}  // namespace zdarki
