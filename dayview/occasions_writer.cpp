// The edits of the occasions file worked out from its bytes as read: lines added, one
// changed or removed, an edited line found again; writing them is occasions_file_write.cpp's.
#include "occasions_writer.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "occasion_check.h"
#include "text_file.h"

namespace zdarki {
namespace {

// A new occasions file looks 30 days ahead, as the bundled one does.
constexpr std::string_view kNewFileWindow = "30";

bool holdsByteAbove127(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char ch) { return static_cast<unsigned char>(ch) > 127; });
}

// The line end the readers find first: lineEndIn tells CR from LF; a CR followed by LF is
// one CR LF line end.
std::string lineEndOf(std::string_view bytes) {
  if (lineEndIn(bytes) == '\n') return "\n";
  return bytes.substr(bytes.find('\r') + 1, 1) == "\n" ? "\r\n" : "\r";
}

// "И" (U+0418)
std::string characterName(std::string_view character) {
  std::size_t pos = 0;
  const char32_t codePoint = nextCodePoint(character, pos);
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
  return "\"" + std::string(character) + "\" (" + number + ")";
}

// A control character has no place in a line: a CR or LF would split it, a Ctrl-Z end the
// file. The tab is the one the checker leaves to the user. Its code, or nothing.
std::optional<unsigned> firstControlCharacter(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = nextCodePoint(utf8, pos);
    if ((codePoint < 32 && codePoint != '\t') || (codePoint >= 0x7F && codePoint <= 0x9F)) return codePoint;
  }
  return std::nullopt;
}

// Where a line stands in the file's bytes: its text from `start` to `textEnd`, its line
// end up to `end`.
struct LineSpan {
  std::size_t start = 0, textEnd = 0, end = 0;
};

std::vector<LineSpan> linesOf(std::string_view bytes) {
  std::vector<LineSpan> spans;
  LineReader reader(bytes);
  while (!reader.atEnd()) {
    const std::size_t start = reader.offset();
    const std::string_view line = reader.readLine();
    spans.push_back({start, start + line.size(), reader.offset()});
  }
  return spans;
}

// The span of line `lineNumber`, which must be an occasion line of the file.
LineSpan occasionLineSpan(std::string_view fileBytes, int lineNumber) {
  if (lineNumber == 1) throw EditRefused("line 1 holds the days ahead, not an occasion");
  const std::vector<LineSpan> spans = linesOf(fileBytes);
  if (lineNumber < 1 || static_cast<std::size_t>(lineNumber) > spans.size()) {
    throw EditRefused("the file has no line " + std::to_string(lineNumber) + ": it has " +
                      std::to_string(spans.size()) + " lines");
  }
  return spans[static_cast<std::size_t>(lineNumber) - 1];
}

// The text of every line as the program reads it.
std::vector<std::string> linesRead(std::string_view fileBytes) {
  std::vector<std::string> lines;
  TextLineReader reader(fileBytes);
  while (!reader.atEnd()) lines.emplace_back(reader.readLine());
  return lines;
}

// Each occasion line's text (UTF-8) with its line number; the first line holds the days ahead.
std::vector<std::pair<std::string, int>> occasionTexts(std::string_view fileBytes) {
  std::vector<std::string> lines = linesRead(fileBytes);
  std::vector<std::pair<std::string, int>> texts;
  for (std::size_t index = 1; index < lines.size(); ++index) {
    texts.emplace_back(std::move(lines[index]), static_cast<int>(index) + 1);
  }
  return texts;
}

// The text the program reads, empty or blanks and line ends only: no window line yet.
bool holdsNoLine(std::string_view fileBytes) {
  const std::string_view visible = visibleText(fileBytes);
  return visible.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// A file's bytes are read as UTF-8 or as Windows-1250 by what they hold as a whole, so a
// change to one line can tip the reading of all the others: a Windows-1250 line whose
// bytes happen to form UTF-8 sequences, or the removal of the only line that held UTF-8.
// Such a change is refused; the file is left for a text editor.
void requireSameReading(std::string_view before, std::string_view after, const std::string& fileName) {
  if (!holdsByteAbove127(before) || !holdsByteAbove127(after)) return;
  const FileEncoding becomes = fileEncoding(after);
  if (fileEncoding(before) == becomes) return;
  throw EditRefused(Refusal::OtherLinesWouldChange, 0,
                    std::string("the change would make ") + fileName + " read as " +
                        (becomes == FileEncoding::Utf8 ? "UTF-8" : "Windows-1250") +
                        ", every other line garbled: change the file in a text editor");
}

// After a change of line `lineNumber` to `newText` (nothing: removed), every other line
// must read as before. Besides the encoding, a file that mixes line ends can join two of
// them into one (a CR left before an LF that began the next line's text).
void requireOtherLinesKept(std::string_view before, std::string_view after, int lineNumber,
                           const std::optional<std::string_view>& newText, const std::string& fileName) {
  requireSameReading(before, after, fileName);
  std::vector<std::string> expected = linesRead(before);
  const auto changed = expected.begin() + (lineNumber - 1);
  if (newText) {
    changed->assign(*newText);
  } else {
    expected.erase(changed);
  }
  if (linesRead(after) != expected) {
    throw EditRefused(Refusal::OtherLinesWouldChange, lineNumber,
                      "the change would alter how other lines of " + fileName +
                          " read (its line ends are mixed): change the file in a text editor");
  }
}

// The file with the new lines after its last one: a fresh file starts with the number of
// days it looks ahead; what follows a Ctrl-Z stays after the new lines.
std::string composedFile(std::string_view old, bool fresh, const LineForm& form, std::string_view newLines) {
  const std::size_t at = visibleText(old).size();
  std::string bytes;
  if (fresh) {
    bytes.assign(kNewFileWindow).append(form.lineEnd);
  } else {
    bytes.assign(old.substr(0, at));
    if (!lastLineEnded(old)) bytes.append(form.lineEnd);
  }
  return bytes.append(newLines).append(old.substr(at));
}

}  // namespace

bool lastLineEnded(std::string_view fileBytes) {
  const std::string_view visible = visibleText(fileBytes);
  return visible.empty() || visible.ends_with(lineEndIn(fileBytes)) || visible.ends_with("\r\n");
}

const std::string& heldForm(const std::string& line, const std::vector<std::string>& otherForms,
                            const LineForm& form) {
  if (form.encoding == FileEncoding::Utf8 || firstCharacterOutsideCp1250(line).empty()) return line;
  const auto held = std::find_if(otherForms.begin(), otherForms.end(), [](const std::string& other) {
    return firstCharacterOutsideCp1250(other).empty();
  });
  return held == otherForms.end() ? line : *held;
}

LineForm lineFormOf(std::string_view occasionsFileBytes) {
  const bool cp1250 =
      fileEncoding(occasionsFileBytes) == FileEncoding::Cp1250 && holdsByteAbove127(occasionsFileBytes);
  return {cp1250 ? FileEncoding::Cp1250 : FileEncoding::Utf8, lineEndOf(occasionsFileBytes),
          cp1250 && firstLatin2LookAlike(visibleText(occasionsFileBytes)) != std::string_view::npos};
}

std::string lineInForm(std::string_view utf8Line, const LineForm& form, const std::string& fileName) {
  if (form.encoding == FileEncoding::Utf8) return std::string(utf8Line);
  if (const std::string_view unheld = firstCharacterOutsideCp1250(utf8Line); !unheld.empty()) {
    throw EditRefused(fileName + " is in Windows-1250, which has no " + characterName(unheld));
  }
  std::string bytes = utf8ToCp1250(utf8Line);
  if (form.looksLikeLatin2 && std::any_of(bytes.begin(), bytes.end(), [](char byte) {
        return readsOtherwiseInLatin2(static_cast<unsigned char>(byte));
      })) {
    throw EditRefused(fileName +
                      " looks like ISO-8859-2, where letters of this line would read as others "
                      "(zdarki-sheet --check names where): save the file as UTF-8");
  }
  return bytes;
}

void checkLineToWrite(std::string_view utf8Line) {
  if (utf8Line.empty()) throw EditRefused("the line is empty");
  // Bytes that are no UTF-8 would make a UTF-8 file read as Windows-1250, every line garbled.
  if (firstMalformedUtf8(utf8Line) != std::string_view::npos)
    throw EditRefused("the line is not well-formed UTF-8");
  if (const auto control = firstControlCharacter(utf8Line)) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", *control);
    throw EditRefused(std::string("the line holds a control character (") + code + ")");
  }
  const std::vector<LineProblem> problems = occasionLineProblems(utf8Line);
  if (problems.empty()) return;
  const LineProblem& first = problems.front();
  throw EditRefused(first.field.empty() ? first.message : "the " + first.field + " field: " + first.message);
}

AddedLines addLines(const OccasionsFileState& file, const std::vector<std::string>& utf8Lines,
                    const std::string& fileName) {
  const bool fresh = !file.exists || holdsNoLine(file.bytes);
  const std::string_view old = file.exists ? std::string_view(file.bytes) : std::string_view();
  const LineForm form = fresh && old.empty() ? LineForm{} : lineFormOf(old);
  AddedLines result;
  std::string newLines;
  std::vector<std::pair<std::string, int>> known = occasionTexts(old);
  for (const std::string& line : utf8Lines) {
    const auto same =
        std::find_if(known.begin(), known.end(), [&line](const auto& text) { return text.first == line; });
    if (same != known.end()) {
      result.lines.push_back({line, LineAddition::Outcome::AlreadyThere, same->second, ""});
      result.notAgain.push_back(
          "\"" + line + "\" is " +
          (same->second > 0 ? "already line " + std::to_string(same->second) : "given twice") +
          ": not added again");
      continue;
    }
    try {
      checkLineToWrite(line);
      const std::string written = lineInForm(line, form, fileName).append(form.lineEnd);
      if (form.encoding == FileEncoding::Cp1250 && holdsByteAbove127(written)) {
        requireSameReading(old, composedFile(old, fresh, form, newLines + written), fileName);
      }
      newLines.append(written);
    } catch (const EditRefused& refusal) {
      result.lines.push_back({line, LineAddition::Outcome::Refused, 0, refusal.what()});
      result.refused.push_back("\"" + line + "\": " + refusal.what());
      continue;
    }
    known.emplace_back(line, 0);
    result.lines.push_back({line, LineAddition::Outcome::Added, 0, ""});
    result.added.push_back(line);
  }
  result.bytes = result.added.empty() ? std::string(old) : composedFile(old, fresh, form, newLines);
  return result;
}

std::string replaceLine(std::string_view fileBytes, int lineNumber, std::string_view utf8Line,
                        const std::string& fileName) {
  const LineSpan span = occasionLineSpan(fileBytes, lineNumber);
  checkLineToWrite(utf8Line);
  std::string bytes(fileBytes.substr(0, span.start));
  bytes.append(lineInForm(utf8Line, lineFormOf(fileBytes), fileName)).append(fileBytes.substr(span.textEnd));
  requireOtherLinesKept(fileBytes, bytes, lineNumber, utf8Line, fileName);
  return bytes;
}

std::string removeLine(std::string_view fileBytes, int lineNumber, const std::string& fileName) {
  const LineSpan span = occasionLineSpan(fileBytes, lineNumber);
  std::string bytes = std::string(fileBytes.substr(0, span.start)).append(fileBytes.substr(span.end));
  requireOtherLinesKept(fileBytes, bytes, lineNumber, std::nullopt, fileName);
  return bytes;
}

int findLineAgain(std::string_view fileBytes, int lineNumber, std::string_view utf8Text,
                  const std::string& fileName) {
  const std::vector<std::string> lines = linesRead(fileBytes);
  const auto index = static_cast<std::size_t>(lineNumber) - 1;
  if (lineNumber >= 2 && index < lines.size() && lines[index] == utf8Text) return lineNumber;
  std::vector<int> holding;
  for (std::size_t other = 1; other < lines.size(); ++other) {
    if (lines[other] == utf8Text) holding.push_back(static_cast<int>(other) + 1);
  }
  // Of two lines that hold it, neither is known to be the one that was read.
  if (holding.size() == 1) return holding.front();
  throw EditRefused(Refusal::LineChanged, lineNumber,
                    "line " + std::to_string(lineNumber) + " of " + fileName + " is no longer \"" +
                        std::string(utf8Text) + "\": another program changed it since it was read");
}

}  // namespace zdarki
