// The writer of the occasions file over any file and any lines: the lines it adds read
// back, through the program's own reader, as the lines given, after every line the file
// held; the bytes after a Ctrl-Z stay; a line it refuses leaves no trace; a line changed
// or removed by number changes that line alone, every other line read as before.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dayview/file_names.h"
#include "dayview/occasion_check.h"
#include "dayview/occasions_writer.h"
#include "dayview/text_file.h"
#include "require.h"

namespace {

// The name the writer gives in its refusals.
const std::string fileName(zdarki::kOccasionsFileName);

// Every line the program reads in the file, as its text.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  zdarki::TextLineReader reader(bytes);
  while (!reader.atEnd()) lines.emplace_back(reader.readLine());
  return lines;
}

void checkAdded(const zdarki::OccasionsFileState& file, const zdarki::AddedLines& added) {
  if (added.added.empty()) {
    FUZZ_REQUIRE(added.bytes == file.bytes);
    return;
  }
  // What follows the text the program reads (from a Ctrl-Z on) is kept as it was.
  const std::string_view tail = std::string_view(file.bytes).substr(zdarki::visibleText(file.bytes).size());
  FUZZ_REQUIRE(std::string_view(added.bytes).ends_with(tail));
  const std::vector<std::string> after = linesOf(added.bytes);
  FUZZ_REQUIRE(after.size() >= added.added.size());
  // The lines the file held read as before (a file of blanks and line ends alone gives them
  // up for the first line a new file gets).
  const std::vector<std::string> before = linesOf(file.bytes);
  if (zdarki::visibleText(file.bytes).find_first_not_of(" \t\r\n") != std::string_view::npos) {
    FUZZ_REQUIRE(after.size() >= before.size() && std::equal(before.begin(), before.end(), after.begin()));
  }
  const auto firstAdded = after.end() - static_cast<std::ptrdiff_t>(added.added.size());
  FUZZ_REQUIRE(std::equal(firstAdded, after.end(), added.added.begin()));
  for (const std::string& line : added.added) FUZZ_REQUIRE(zdarki::occasionLineProblems(line).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const bool exists = provider.ConsumeBool();
  const int lineNumber = provider.ConsumeIntegralInRange<int>(0, 64);
  std::vector<std::string> lines;
  const std::size_t count = provider.ConsumeIntegralInRange<std::size_t>(0, 8);
  for (std::size_t i = 0; i < count; ++i) lines.push_back(provider.ConsumeRandomLengthString(200));
  const zdarki::OccasionsFileState file{exists, exists ? provider.ConsumeRemainingBytesAsString() : ""};

  const zdarki::AddedLines added = zdarki::addLines(file, lines, fileName);
  FUZZ_REQUIRE(added.added.size() + added.notAgain.size() + added.refused.size() == lines.size());
  checkAdded(file, added);

  const std::vector<std::string> before = linesOf(file.bytes);
  try {
    const std::string removed = zdarki::removeLine(file.bytes, lineNumber, fileName);
    std::vector<std::string> expected = before;
    expected.erase(expected.begin() + (lineNumber - 1));
    FUZZ_REQUIRE(linesOf(removed) == expected);
  } catch (const zdarki::EditRefused& refusal) {
    // Only a line the file does not hold, or a removal that would change how the rest reads.
    const bool noSuchLine = lineNumber < 2 || static_cast<std::size_t>(lineNumber) > before.size();
    FUZZ_REQUIRE(noSuchLine || std::string_view(refusal.what()).starts_with("the change would "));
  }
  if (!lines.empty()) {
    try {
      const std::string replaced = zdarki::replaceLine(file.bytes, lineNumber, lines.front(), fileName);
      std::vector<std::string> expected = before;
      expected[static_cast<std::size_t>(lineNumber) - 1] = lines.front();
      FUZZ_REQUIRE(linesOf(replaced) == expected);
    } catch (const zdarki::EditRefused&) {
    }
  }
  return 0;
}
