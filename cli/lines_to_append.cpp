#include "lines_to_append.h"

#include <utility>

#include "dayview/occasions_writer.h"
#include "dayview/text_file.h"

namespace zdarki {
namespace {

// What makes appended lines read otherwise than meant: text after a Ctrl-Z is never read,
// and a line appended to a last line without its line end joins that line.
std::vector<std::string> appendWarnings(std::string_view bytes, const std::string& fileName) {
  const std::string_view visible = visibleText(bytes);
  if (visible.size() < bytes.size()) {
    return {fileName + ": a Ctrl-Z ends the file: lines appended after it are never read; remove it first"};
  }
  if (!lastLineEnded(bytes)) {
    return {fileName + ": the last line has no line end: end it first, or the first line appended joins it"};
  }
  return {};
}

}  // namespace

LinesToAppend linesToAppend(const std::vector<std::string>& utf8Lines, std::string_view occasionsFileBytes,
                            const std::string& fileName) {
  const LineForm form = lineFormOf(occasionsFileBytes);
  LinesToAppend result;
  result.warnings = appendWarnings(occasionsFileBytes, fileName);
  for (const std::string& line : utf8Lines) {
    try {
      result.bytes.append(lineInForm(line, form, fileName)).append(form.lineEnd);
    } catch (const EditRefused& refusal) {
      result.leftOut.push_back("\"" + line + "\" left out: " + refusal.what());
    }
  }
  return result;
}

}  // namespace zdarki
