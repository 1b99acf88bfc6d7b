#include "lines_to_append.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "dayview/text_file.h"

namespace zdarki {
namespace {

bool holdsByteAbove127(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char ch) { return static_cast<unsigned char>(ch) > 127; });
}

// The line end the readers find first: lineEndIn tells CR from LF; a CR followed by LF is
// one CR LF line end.
std::string lineEndOf(std::string_view bytes) {
  if (lineEndIn(bytes) == '\n') return "\n";
  return bytes.substr(bytes.find('\r') + 1, 1) == "\n" ? "\r\n" : "\r";
}

// The first character of a UTF-8 text that Windows-1250 has no byte for, as it is
// written; empty when the code page holds them all. A character held goes there and back
// unchanged; one that is not comes back as '?'.
std::string_view firstCharacterOutsideCp1250(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t length = std::max<std::size_t>(utf8SequenceLength(utf8, pos), 1);
    const std::string_view character = utf8.substr(pos, length);
    if (cp1250ToUtf8(utf8ToCp1250(character)) != character) return character;
    pos += length;
  }
  return {};
}

// The line, or when Windows-1250 cannot hold it the first of its other forms that it can.
const std::string& cp1250Form(const std::string& line, const std::vector<std::string>& otherForms) {
  if (firstCharacterOutsideCp1250(line).empty()) return line;
  const auto held = std::find_if(otherForms.begin(), otherForms.end(), [](const std::string& other) {
    return firstCharacterOutsideCp1250(other).empty();
  });
  return held == otherForms.end() ? line : *held;
}

// "И" (U+0418)
std::string characterName(std::string_view character) {
  const QList<uint> codePoints = QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())).toUcs4();
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", codePoints.isEmpty() ? 0U : codePoints.front());
  return "\"" + std::string(character) + "\" (" + number + ")";
}

// What makes appended lines read otherwise than meant: text after a Ctrl-Z is never read,
// and a line appended to a last line without its line end joins that line.
std::vector<std::string> appendWarnings(std::string_view bytes, const std::string& fileName) {
  const std::string_view visible = visibleText(bytes);
  if (visible.size() < bytes.size()) {
    return {fileName + ": a Ctrl-Z ends the file: lines appended after it are never read; remove it first"};
  }
  const bool lastLineEnded = visible.empty() || visible.ends_with(lineEndIn(bytes)) || visible.ends_with("\r\n");
  if (!lastLineEnded) {
    return {fileName + ": the last line has no line end: end it first, or the first line appended joins it"};
  }
  return {};
}

}  // namespace

AppendForm appendFormOf(std::string_view occasionsFileBytes) {
  const bool cp1250 =
      fileEncoding(occasionsFileBytes) == FileEncoding::Cp1250 && holdsByteAbove127(occasionsFileBytes);
  return {cp1250 ? FileEncoding::Cp1250 : FileEncoding::Utf8, lineEndOf(occasionsFileBytes)};
}

LinesToAppend linesToAppend(const std::vector<std::string>& utf8Lines, std::string_view occasionsFileBytes,
                            const std::string& fileName,
                            const std::vector<std::vector<std::string>>& otherForms) {
  const AppendForm form = appendFormOf(occasionsFileBytes);
  LinesToAppend result;
  result.warnings = appendWarnings(occasionsFileBytes, fileName);
  for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
    const std::string& line = utf8Lines[i];
    if (form.encoding == FileEncoding::Utf8) {
      result.bytes.append(line).append(form.lineEnd);
      continue;
    }
    const std::string& written = i < otherForms.size() ? cp1250Form(line, otherForms[i]) : line;
    if (const std::string_view unheld = firstCharacterOutsideCp1250(written); !unheld.empty()) {
      std::string message = "\"" + line + "\" left out: ";
      message.append(fileName).append(" is in Windows-1250, which has no ").append(characterName(unheld));
      result.leftOut.push_back(std::move(message));
      continue;
    }
    result.bytes.append(utf8ToCp1250(written)).append(form.lineEnd);
  }
  return result;
}

}  // namespace zdarki
