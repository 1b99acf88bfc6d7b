#include "day_sheet.h"

#include <filesystem>

#include "dayview/encoding.h"
#include "dayview/holidays.h"
#include "occasions_walk.h"
#include "sheet_json.h"

namespace zdarki {
namespace {


std::filesystem::path folderPath(const std::string& folder) { return folder.empty() ? "." : folder; }

// The folder as the missing-file message names it: absolute, without a trailing "/".
std::string absoluteFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(folderPath(folder), error).lexically_normal();
  std::string text = path.string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

DueRows::Row rowView(const OccasionRow& row, RowTexts& room, const std::vector<int>& editorLines) {
  room.caption = row.caption();
  room.isoDate = isoDate(row.date);
  room.dateText = row.dateText();
  DueRows::Row view{row.daysLeft,
                    room.caption,
                    room.isoDate,
                    room.dateText,
                    row.weekdayText(),
                    row.description,
                    row.urgent,
                    row.anniversary.has_value(),
                    row.anniversary.value_or(0)};
  if (row.file == RowFile::Holidays) {
    view.file = kHolidaysFileName;
    const auto index = static_cast<std::size_t>(row.lineNumber);
    view.line = index < editorLines.size() ? editorLines[index] : row.lineNumber;
  }
  return view;
}

namespace {

// A missing occasions file stops before the refresh, as the window's start-up does.
bool missingOccasionsFile(const std::string& folder, PrintedSheet& printed) {
  std::error_code error;
  // A file the folder's permissions hide is there, not missing: its reading names why it cannot be read.
  if (std::filesystem::is_regular_file(pathInFolder({.folder = folder, .name = kOccasionsFileName}), error) ||
      error == std::errc::permission_denied)
    return false;
  printed.occasionsFileMissing = true;
  printed.error = missingFileMessage(wellFormedUtf8(absoluteFolder(folder)), kOccasionsFileName);
  return true;
}

// The editor's line of every line of the holidays file, by the program's count.
std::vector<int> holidaysEditorLines(const std::string& folder) {
  const std::string bytes = readFileBytes(pathInFolder({.folder = folder, .name = kHolidaysFileName}));
  std::vector<int> lines{0};
  for (OccasionsWalk walk(bytes); !walk.atEnd();) lines.push_back(walk.next().editorLine);
  return lines;
}

}  // namespace

PrintedSheet referenceDaySheetOf(DayNumber shown, const std::string& folder) {
  PrintedSheet printed;
  printed.sheet.shown = shown;
  if (missingOccasionsFile(folder, printed)) return printed;
  // The occasions file is read, not mapped: another program may cut it short while the
  // scan runs, and a mapping would then end the run with SIGBUS. A new window: the first
  // refresh, in normal mode.
  printed.sheet = buildDaySheet(shown, filesInFolder(folder, kOccasionsFileName), RunMode::Normal);
  printed.error = printed.sheet.error;
  printed.holidayEditorLines = holidaysEditorLines(folder);
  return printed;
}

PrintedSheet daySheetOf(DayNumber shown, const std::string& folder) {
  PrintedSheet printed;
  printed.sheet.shown = shown;
  if (missingOccasionsFile(folder, printed)) return printed;
  SheetSources sources = filesInFolder(folder, kOccasionsFileName);
  // Read in pieces, not mapped (see above).
  printed.due = DueRows::scan(
      TextLineReader::ofFile(pathInFolder({.folder = folder, .name = kOccasionsFileName})), shown);
  if (!printed.due) return referenceDaySheetOf(shown, folder);
  // The rest of the sheet is the refresh's: over a file of the window's line alone.
  sources.occasions = [window = std::to_string(printed.due->windowDays())] { return TextLineReader(window); };
  printed.sheet = buildDaySheet(shown, sources, RunMode::Normal);
  printed.error = printed.sheet.error;
  printed.holidayEditorLines = holidaysEditorLines(folder);
  return printed;
}

}  // namespace zdarki
