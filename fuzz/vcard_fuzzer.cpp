// The vCard reader of zdarki-sheet --from-vcard over any bytes: every line it gives, in
// each of its forms, reads back as an occasion line the window accepts (well-formed
// UTF-8 without a control character, 13 characters or more, fields that follow the number
// rule and name a day of the calendar), and every message is well-formed UTF-8. Run with
// inputs up to 1 MB (fuzz/run does), so that time in the square of the input shows as a
// slow unit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/vcard.h"
#include "dayview/conversion.h"
#include "dayview/date.h"
#include "dayview/encoding.h"
#include "dayview/occasions.h"
#include "require.h"

namespace {

bool holdsControlCharacter(std::string_view text) {
  for (const char ch : text) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) return true;
  }
  return false;
}

// "YYYY.MM.DD description": read as the window reads it.
void requireOccasionLine(std::string_view line) {
  FUZZ_REQUIRE(zdarki::firstMalformedUtf8(line) == std::string_view::npos);
  FUZZ_REQUIRE(!holdsControlCharacter(line));
  FUZZ_REQUIRE(zdarki::isOccasionLine(line));
  zdarki::OccasionFields fields;
  try {
    fields = zdarki::readOccasionFields(line);
  } catch (const zdarki::ConversionError&) {
    FUZZ_REQUIRE(false);
  }
  FUZZ_REQUIRE(fields.month >= 1 && fields.month <= 12);
  const std::chrono::year year =
      fields.year == 0 ? zdarki::kLeapYear : zdarki::asYear(std::stoi(std::string(line.substr(0, 4))));
  FUZZ_REQUIRE(zdarki::isValidDate(year / zdarki::asMonth(fields.month) / zdarki::asDay(fields.day)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const zdarki::VcardOccasions occasions = zdarki::occasionsFromVcards(bytes);
  FUZZ_REQUIRE(occasions.otherForms.size() == occasions.lines.size());
  for (const std::string& line : occasions.lines) requireOccasionLine(line);
  for (const auto& forms : occasions.otherForms) {
    for (const std::string& line : forms) requireOccasionLine(line);
  }
  for (const auto* messages : {&occasions.notes, &occasions.passedOver}) {
    for (const std::string& message : *messages)
      FUZZ_REQUIRE(zdarki::firstMalformedUtf8(message) == std::string_view::npos);
  }
  return 0;
}
