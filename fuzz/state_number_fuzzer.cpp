// The first number of the state file over any bytes: every input gives a number that can be
// a date (finite, below 2^32 days in magnitude), which the gate then compares with today.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/last_run.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view fileBytes(reinterpret_cast<const char*>(data), size);
  const double stored = zdarki::readStoredNumber(fileBytes);
  FUZZ_REQUIRE(std::isfinite(stored) && std::fabs(stored) < 4294967296.0);
  zdarki::namesToday(stored, std::chrono::sys_days{std::chrono::year{2024} / 12 / 20});
  zdarki::looksLikeStateFile(fileBytes);
  return 0;
}
