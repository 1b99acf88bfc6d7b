/*
 * Carries out three tasks of the command line and returns each one's exit status: the day sheet of
 * the shown date, a check of the folder's files, and the dates on which a name has its name day.
 * Each writes JSON when the request asks for it and text otherwise. The sheet and the check return
 * 1 on an error or any problem; the name-day list always returns 0.
 */
#include "sheet_modes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "answer_json.h"
#include "dayview/encoding.h"
#include "dayview/file_names.h"
#include "dayview/holidays.h"
#include "dayview/name_days.h"
#include "dayview/text_file.h"
#include "file_check.h"
#include "occasions_walk.h"
#include "printed_sheet.h"
#include "screen_text.h"
#include "sheet_error.h"
#include "sheet_json.h"
#include "sheet_text.h"

namespace zdarki {
namespace {

CheckedFile checkFile(const std::string& path, std::vector<Problem> (*check)(std::string_view),
                      const char* whenMissing) {
  // A folder at the name, or a file hidden by permissions, is read and refused for what it
  // is: FileUnreadable goes on.
  if (!isThereToRead(path)) return {path, {{0, whenMissing, "missing_file"}}, ""};
  // The string keeps the bytes beyond the temporary that readExistingFile returns, since both
  // check and fileFormText read them.
  const std::string bytes(readExistingFile(path).view());
  return {path, check(bytes), fileFormText(bytes)};
}

// "2 in zdarki.txt (Windows-1250, CR LF)"
std::string problemCount(const CheckedFile& file) {
  const std::string count = std::to_string(file.problems.size()) + " in " + file.path;
  // A file with no form text, such as a missing one, gets no parenthesis: "1 in zdarki.txt".
  return file.form.empty() ? count : count + " (" + file.form + ")";
}

}  // namespace

int printDaySheet(const SheetRequest& request, DayNumber today, Terminal terminal) {
  const PrintedSheet printed = daySheetOf(shownDate(request, today), request.folder);
  const std::optional<SheetError> error = sheetErrorOf(printed, request);
  if (request.json) {
    writeDaySheetJson(printed, error, terminal.out);
  } else {
    // A missing occasions file prints no sheet, only its message on standard error.
    if (!printed.occasionsFileMissing) writeDaySheetText(printed, {terminal.colour}, terminal.out);
    if (error) terminal.err << "zdarki-sheet: " << screenText(error->placed()) << "\n";
  }
  // Either kind of error, a missing file or a conversion error, gives 1 in both the JSON and the
  // text form.
  return error ? 1 : 0;
}

int printCheck(const SheetRequest& request, Terminal terminal) {
  const CheckedFile occasions =
      checkFile(pathInFolder({.folder = request.folder, .name = kOccasionsFileName}), checkOccasionsFile,
                "no such file: the window does not start without it");
  const CheckedFile names = checkFile(pathInFolder({.folder = request.folder, .name = kNamesFileName}),
                                      checkNamesFile, "no such file: the window shows no names");
  // The holidays file is the program's own addition: without it the window shows no
  // holidays and says nothing, so the checker says nothing of it either.
  const std::string holidaysPath = pathInFolder({.folder = request.folder, .name = kHolidaysFileName});
  std::error_code error;
  // The holidays file is checked only when it is a regular file; a failed lookup counts as absent,
  // so it adds no problem.
  const std::optional<CheckedFile> holidays =
      std::filesystem::is_regular_file(holidaysPath, error)
          ? std::optional(checkFile(holidaysPath, checkHolidaysFile, ""))
          : std::nullopt;
  // This order (occasions, names, holidays) is the order of the problem lines and of the summary.
  std::vector<const CheckedFile*> files = {&occasions, &names};
  if (holidays) files.push_back(&*holidays);
  const bool clean =
      std::all_of(files.begin(), files.end(), [](const CheckedFile* file) { return file->problems.empty(); });
  if (request.json) {
    writeCheckJson(files, terminal.out);
    return clean ? 0 : 1;
  }
  std::string summary;
  for (const CheckedFile* file : files) {
    for (const Problem& problem : file->problems) terminal.out << problemLine(file->path, problem) << "\n";
    // Every file enters the summary, and a clean one shows as "0 in ...".
    summary += (summary.empty() ? "" : ", ") + problemCount(*file);
  }
  terminal.out << "problems: " << summary << "\n";
  return clean ? 0 : 1;
}

int printNameDays(const SheetRequest& request, DayNumber today, Terminal terminal) {
  const FileBytes namesFile = readTextFile(pathInFolder({.folder = request.folder, .name = kNamesFileName}));
  const DayNumber shown = shownDate(request, today);
  const auto days = nameDaysOf(NamesReader(namesFile), wellFormedUtf8(request.name), shown);
  if (request.json) {
    writeNameDaysJson(request.name, shown, days, terminal.out);
    return 0;
  }
  // The window's search result begins the same way: "Imieniny <name> w dniach:".
  terminal.out << "Imieniny " << visibleControls(request.name) << " w dniach:\n";
  // Both columns take the widest entry's width plus two spaces: with dates 10 and 12 characters
  // wide, the first gets 4 spaces after it.
  std::size_t dateWidth = 0, weekdayWidth = 0;
  for (const NameDay& day : days) {
    dateWidth = std::max(dateWidth, screenWidth(day.dateText));
    weekdayWidth = std::max(weekdayWidth, screenWidth(day.weekday));
  }
  for (const NameDay& day : days) {
    const std::string line = day.dateText + std::string(dateWidth - screenWidth(day.dateText) + 2, ' ') +
                             day.weekday + std::string(weekdayWidth - screenWidth(day.weekday) + 2, ' ');
    char daysLeft[24];
    // %4d right-aligns up to four digits; a longer number widens the line.
    std::snprintf(daysLeft, sizeof daysLeft, "%4d dni  ", day.daysLeft);
    terminal.out << screenText(line) << daysLeft << namesInOneLine(day.names) << "\n";
  }
  return 0;
}

}  // namespace zdarki
