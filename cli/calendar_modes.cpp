#include "calendar_modes.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "dayview/file_names.h"
#include "dayview/occasions_writer.h"
#include "dayview/text_file.h"
#include "icalendar.h"
#include "lines_to_append.h"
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
  const CalendarNotes calendar = writeOccasionsCalendar(text, from, utcStampNow(), terminal.out);
  for (const Problem& note : calendar.notes) terminal.err << problemLine(path, note) << "\n";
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
      for (const std::string& note : *messages)
        terminal.err << request.vcardFile << ": " << visibleControls(note) << "\n";
    }
    const int added = addToOccasionsFile(occasions.lines, request, terminal, false, occasions.otherForms);
    return added != 0 || !occasions.notes.empty() ? 1 : 0;
  }
  // The lines go where the sheet reads its occasions from, so they take that file's form.
  const std::string occasionsPath = pathInFolder({.folder = request.folder, .name = kOccasionsFileName});
  const LinesToAppend appended =
      linesToAppend(occasions.lines, readFileBytes(occasionsPath), occasionsPath, occasions.otherForms);
  terminal.out << appended.bytes;
  for (const auto* messages : {&occasions.passedOver, &occasions.notes, &appended.leftOut}) {
    for (const std::string& message : *messages) {
      terminal.err << request.vcardFile << ": " << visibleControls(message) << "\n";
    }
  }
  for (const std::string& warning : appended.warnings) terminal.err << "zdarki-sheet: " << warning << "\n";
  return occasions.notes.empty() && appended.leftOut.empty() ? 0 : 1;
}

}  // namespace zdarki

namespace zdarki {

int addOccasionLines(const SheetRequest& request, Terminal terminal) {
  return addToOccasionsFile(request.linesToAdd, request, terminal, true);
}

}  // namespace zdarki
