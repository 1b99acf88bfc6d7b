// The iCalendar writer's text over any bytes: a description escaped as a TEXT value and
// folded into content lines. Folding ends on any input; every line holds at most 75
// octets and ends in CRLF; unfolding gives the line back; a character of well-formed UTF-8
// is never split; and no control character but the tab is written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/ics_text.h"
#include "dayview/encoding.h"
#include "require.h"

namespace {

bool isControl(std::string_view text, std::size_t pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 32 || byte == 127) return byte != '\t';
  return byte == 0xC2 && pos + 1 < text.size() && static_cast<unsigned char>(text[pos + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[pos + 1]) <= 0x9F;
}

// Checks the folded form of `line` and gives back the line it unfolds to.
std::string unfoldChecked(const std::string& folded, bool wellFormed) {
  std::string unfolded;
  std::size_t start = 0;
  bool first = true;
  while (start < folded.size()) {
    const std::size_t end = folded.find("\r\n", start);
    FUZZ_REQUIRE(end != std::string::npos);  // every line ends in CRLF
    FUZZ_REQUIRE(end - start <= 75);
    std::string_view physical(folded.data() + start, end - start);
    if (!first) {
      FUZZ_REQUIRE(physical.starts_with(' '));
      physical.remove_prefix(1);
      // A continuation never starts inside a character of well-formed text.
      FUZZ_REQUIRE(!wellFormed || physical.empty() ||
                   (static_cast<unsigned char>(physical[0]) & 0xC0) != 0x80);
    }
    unfolded.append(physical);
    first = false;
    start = end + 2;
  }
  return unfolded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Raw bytes, as a caller that did not decode would hand them over; a content line holds
  // no line break of its own.
  std::string raw = bytes;
  std::replace_if(
      raw.begin(), raw.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
  FUZZ_REQUIRE(unfoldChecked(zdarki::foldedLine(raw), false) == raw);

  // The program's text, as the export writes it.
  const std::string text = zdarki::wellFormedUtf8(bytes);
  const std::string line = "SUMMARY:" + zdarki::escapedText(text);
  const std::string folded = zdarki::foldedLine(line);
  FUZZ_REQUIRE(unfoldChecked(folded, true) == line);
  for (std::size_t pos = 0; pos < line.size(); ++pos) FUZZ_REQUIRE(!isControl(line, pos));
  return 0;
}
