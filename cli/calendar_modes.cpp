#include "calendar_modes.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "dayview/encoding.h"
#include "dayview/file_names.h"
#include "dayview/occasion_check.h"
#include "dayview/occasions_writer.h"
#include "dayview/text_file.h"
#include "icalendar.h"
#include "occasions_walk.h"
#include "screen_text.h"
#include "vcard.h"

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

// The occasions file lines are added to: the one the sheet reads, or where none is found
// without --dir, a new one in the user's data folder, which the launcher and the sheet
// read next.
std::string fileToAddTo(const SheetRequest& request) {
  if (request.alsoSearched.empty())
    return pathInFolder({.folder = request.folder, .name = kOccasionsFileName});
  std::error_code error;
  std::filesystem::create_directories(request.alsoSearched, error);  // a failure shows at the write
  return pathInFolder({.folder = request.alsoSearched, .name = kOccasionsFileName});
}

void printMessages(const std::vector<std::string>& messages, const std::string& place, std::ostream& err) {
  for (const std::string& message : messages)
    err << "zdarki-sheet: " << place << ": " << visibleControls(message) << "\n";
}

// Adds the lines to the occasions file. Refused lines are named; with `allOrNothing`
// (lines the user typed) one refusal keeps the file untouched and gives status 2.
// Otherwise 0, or 1 when the write failed or a line was refused.
// `otherForms[i]`: the occasion of lines[i] under other names, for a file that cannot hold
// the line's own.
int addToOccasionsFile(const std::vector<std::string>& lines, const SheetRequest& request, Terminal terminal,
                       bool allOrNothing, const std::vector<std::vector<std::string>>& otherForms = {}) {
  const std::string path = fileToAddTo(request);
  try {
    // Worked out under the writers' lock from the file as it is then; a refusal with
    // `allOrNothing` writes nothing.
    AddedLines added;
    editOccasionsFile(path, [&](const OccasionsFileState& now) -> std::optional<std::string> {
      const LineForm form = lineFormOf(now.bytes);
      std::vector<std::string> held;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        held.push_back(i < otherForms.size() ? heldForm(lines[i], otherForms[i], form) : lines[i]);
      }
      added = addLines(now, held, path);
      if ((allOrNothing && !added.refused.empty()) || added.added.empty()) return std::nullopt;
      return added.bytes;
    });
    printMessages(added.refused, path, terminal.err);
    if (allOrNothing && !added.refused.empty()) return 2;
    printMessages(added.notAgain, path, terminal.err);
    for (const std::string& line : added.added)
      terminal.out << "added to " << path << ": " << visibleControls(line) << "\n";
    return added.refused.empty() ? 0 : 1;
  } catch (const WriteFailed& failure) {
    terminal.err << "zdarki-sheet: " << visibleControls(failure.what()) << "\n";
    return 1;
  }
}

// The printed lines that the occasions file would not read as written (a year after 2030),
// each with the checker's reason: --add refuses them, and a person who appends them by
// hand is told.
std::vector<std::string> linesReadOtherwise(const std::vector<std::string>& lines) {
  std::vector<std::string> warnings;
  for (const std::string& line : lines) {
    for (const LineProblem& problem : occasionLineProblems(line))
      warnings.push_back("\"" + line + "\": " + problem.message);
  }
  return warnings;
}

// The printed lines are UTF-8: appended by hand to a Windows-1250 occasions file they
// would mix two encodings, so a person is told how to add them in the file's own.
void adviseAddForWindows1250(const SheetRequest& request, std::ostream& err) {
  const std::string path = pathInFolder({.folder = request.folder, .name = kOccasionsFileName});
  if (!isThereToRead(path) || lineFormOf(readFileBytes(path)).encoding != FileEncoding::Cp1250) return;
  err << "zdarki-sheet: " << path
      << " is in Windows-1250: add the lines with --add, which writes them in its encoding, not by appending "
         "these UTF-8 lines\n";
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
  const FileBytes text = readExistingTextFile(path);  // FileUnreadable: no calendar at all
  // The holidays' events follow; a line the window passes over is named, as --check names it.
  const std::string holidaysPath = pathInFolder({.folder = request.folder, .name = kHolidaysFileName});
  const std::string holidaysBytes = readFileBytes(holidaysPath);
  const HolidaysFile holidays = readHolidaysFile(holidaysBytes);
  const CalendarNotes calendar = writeOccasionsCalendar(text, from, utcStampNow(), terminal.out, &holidays);
  for (const Problem& note : calendar.notes) terminal.err << problemLine(path, note) << "\n";
  for (const HolidayFaultyLine& fault : holidays.faults) {
    terminal.err << problemLine(holidaysPath, {editorLineOf(holidaysBytes, fault.lineNumber),
                                               holidayFaultText(fault.fault, fault.ruleText) + ": no event"})
                 << "\n";
  }
  return calendar.stumbled ? 1 : 0;
}

int printVcardOccasions(const SheetRequest& request, Terminal terminal) {
  const VcardInput input = readVcardInput(request.vcardFile);
  if (!input.error.empty()) {
    terminal.err << "zdarki-sheet: " << request.vcardFile << ": " << input.error << "\n";
    return 1;
  }
  const VcardOccasions occasions = occasionsFromVcards(input.bytes);
  if (request.add) {
    for (const auto* messages : {&occasions.passedOver, &occasions.notes}) {
      for (const std::string& note : *messages) printMessages({note}, request.vcardFile, terminal.err);
    }
    const int added = addToOccasionsFile(occasions.lines, request, terminal, false, occasions.otherForms);
    return added != 0 || !occasions.notes.empty() ? 1 : 0;
  }
  // Printed for a person or a pipe, the lines are UTF-8 like all the output; --add writes
  // them in the file's own form.
  for (const std::string& line : occasions.lines) terminal.out << line << "\n";
  for (const auto* messages : {&occasions.passedOver, &occasions.notes}) {
    printMessages(*messages, request.vcardFile, terminal.err);
  }
  const std::vector<std::string> readOtherwise = linesReadOtherwise(occasions.lines);
  printMessages(readOtherwise, request.vcardFile, terminal.err);
  adviseAddForWindows1250(request, terminal.err);
  return occasions.notes.empty() && readOtherwise.empty() ? 0 : 1;
}

}  // namespace zdarki

namespace zdarki {

namespace {

// The lines of standard input, for "--add -" at the end of a pipe: one occasion a line, in
// UTF-8; a CR before the LF and empty lines are dropped.
std::vector<std::string> standardInputLines() {
  const std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string line = bytes.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    if (!line.empty()) lines.push_back(wellFormedUtf8(line));
    start = end + 1;
  }
  return lines;
}

// The LINEs given, "-" standing for the lines of standard input.
std::vector<std::string> linesGiven(const std::vector<std::string>& arguments) {
  std::vector<std::string> lines;
  for (const std::string& argument : arguments) {
    if (argument != "-") {
      lines.push_back(argument);
      continue;
    }
    std::vector<std::string> piped = standardInputLines();
    lines.insert(lines.end(), std::make_move_iterator(piped.begin()), std::make_move_iterator(piped.end()));
  }
  return lines;
}

}  // namespace

int addOccasionLines(const SheetRequest& request, Terminal terminal) {
  return addToOccasionsFile(linesGiven(request.linesToAdd), request, terminal, true);
}

}  // namespace zdarki
