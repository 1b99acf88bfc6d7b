// The names reader over any bytes as the names file: it reads record after record to the
// end of the file without running past it or standing still, and the label text of every
// record and the names of a day come out of it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dayview/names.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view fileBytes(reinterpret_cast<const char*>(data), size);
  zdarki::NamesReader reader(fileBytes);
  // Each record takes at least one byte, so more records than bytes means the reader is stuck.
  std::size_t records = 0;
  while (!reader.atEnd()) {
    const zdarki::NamesRecord record = reader.next();
    zdarki::namesDisplayText(record.names);
    FUZZ_REQUIRE(++records <= size);
  }
  zdarki::namesOfDay(fileBytes, std::chrono::December / 20);
  zdarki::namesOfDay(fileBytes, std::chrono::February / 29);
  return 0;
}
