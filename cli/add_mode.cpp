#include "add_mode.h"

#include <filesystem>
#include <iostream>
#include <iterator>

#include "dayview/encoding.h"
#include "dayview/file_names.h"
#include "occasions_walk.h"
#include "screen_text.h"

namespace zdarki {
namespace {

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

// Each line's result in words a script tests, a line already there with the number an
// editor shows for it in the file as it was read.
std::vector<LineResult> lineResults(const AddedLines& added, std::string_view fileBytes) {
  using Outcome = LineAddition::Outcome;
  std::vector<LineResult> results;
  results.reserve(added.lines.size());
  for (const LineAddition& line : added.lines) {
    switch (line.outcome) {
      case Outcome::Added:
        results.push_back({line.line, "added", 0, ""});
        break;
      case Outcome::Refused:
        results.push_back({line.line, "refused", 0, line.reason});
        break;
      case Outcome::AlreadyThere:
        results.push_back({line.line, "already there",
                           line.existingLine > 0 ? editorLineOf(fileBytes, line.existingLine) : 0,
                           line.existingLine > 0 ? "" : "given twice"});
        break;
    }
  }
  return results;
}

// The lines that would have been added when nothing was written, and why.
void markNotWritten(std::vector<LineResult>& lines, const std::string& why) {
  for (LineResult& line : lines) {
    if (line.result != "added") continue;
    line.result = "not added";
    line.reason = why;
  }
}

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

void printMessages(const std::vector<std::string>& messages, const std::string& place, std::ostream& err) {
  for (const std::string& message : messages)
    err << "zdarki-sheet: " << place << ": " << visibleControls(message) << "\n";
}

Addition addToOccasionsFile(const std::vector<std::string>& lines, const SheetRequest& request,
                            bool allOrNothing, const std::vector<std::vector<std::string>>& otherForms) {
  const std::string path = fileToAddTo(request);
  Addition addition{.file = wellFormedUtf8(path), .added = {}, .lines = {}, .failure = std::nullopt};
  try {
    // Worked out under the writers' lock from the file as it is then; a refusal with
    // `allOrNothing` writes nothing.
    editOccasionsFile(path, [&](const OccasionsFileState& now) -> std::optional<std::string> {
      const LineForm form = lineFormOf(now.bytes);
      std::vector<std::string> held;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        held.push_back(i < otherForms.size() ? heldForm(lines[i], otherForms[i], form) : lines[i]);
      }
      addition.added = addLines(now, held, path);
      addition.lines = lineResults(addition.added, now.bytes);
      const AddedLines& added = addition.added;
      if ((allOrNothing && !added.refused.empty()) || added.added.empty()) return std::nullopt;
      return added.bytes;
    });
  } catch (const WriteFailed& failure) {
    addition.failure = wellFormedUtf8(failure.what());
    const std::string why = "the write failed: nothing was written";
    // A failure before the file was read leaves every line without its result.
    if (addition.lines.empty()) {
      for (const std::string& line : lines) addition.lines.push_back({line, "not added", 0, why});
    }
    markNotWritten(addition.lines, why);
  }
  if (allOrNothing && !addition.added.refused.empty()) {
    markNotWritten(addition.lines, "another line was refused: nothing was written");
  }
  return addition;
}

int additionStatus(const Addition& addition, bool allOrNothing) {
  if (addition.failure) return 1;
  if (addition.added.refused.empty()) return 0;
  return allOrNothing ? 2 : 1;
}

int reportAddition(const Addition& addition, bool allOrNothing, Terminal terminal) {
  if (addition.failure) {
    terminal.err << "zdarki-sheet: " << visibleControls(*addition.failure) << "\n";
    return 1;
  }
  const AddedLines& added = addition.added;
  printMessages(added.refused, addition.file, terminal.err);
  if (allOrNothing && !added.refused.empty()) return 2;
  printMessages(added.notAgain, addition.file, terminal.err);
  for (const std::string& line : added.added)
    terminal.out << "added to " << addition.file << ": " << visibleControls(line) << "\n";
  return additionStatus(addition, allOrNothing);
}

int addOccasionLines(const SheetRequest& request, Terminal terminal) {
  const Addition addition = addToOccasionsFile(linesGiven(request.linesToAdd), request, true);
  if (!request.json) return reportAddition(addition, true, terminal);
  writeLinesJson({.source = std::nullopt,
                  .file = addition.file,
                  .lines = addition.lines,
                  .notes = {},
                  .passedOver = {},
                  .error = addition.failure,
                  .errorFile = addition.failure ? std::optional(addition.file) : std::nullopt},
                 terminal.out);
  return additionStatus(addition, true);
}

}  // namespace zdarki
