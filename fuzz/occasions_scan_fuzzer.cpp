// The occasions scan over any bytes as the occasions file: every input ends in the rows it
// found or the program's own conversion error, for shown dates across the years the sheet
// shows and the leap day.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dayview/conversion.h"
#include "dayview/date.h"
#include "dayview/occasions.h"
#include "tests/support/scan_occasions.h"

namespace {

const zdarki::DayNumber kShownDates[] = {
    zdarki::encodeDate(std::chrono::year{2024} / 2 / 29),
    zdarki::encodeDate(std::chrono::year{2024} / 12 / 20),
    zdarki::encodeDate(std::chrono::year{2026} / 12 / 31),
    zdarki::encodeDate(std::chrono::year{1900} / 1 / 1),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view fileBytes(reinterpret_cast<const char*>(data), size);
  for (const zdarki::DayNumber shown : kShownDates) {
    try {
      zdarki::scanOccasions(fileBytes, shown, [](const zdarki::OccasionRow&) {});
    } catch (const zdarki::ConversionError&) {
      // A malformed field: the program's own error, shown to the user.
    }
  }
  return 0;
}
