// The name-day search over any bytes, strict and forgiving: the input's first line is the
// name searched for, the rest the names file. Every search ends in its result text, one line a day found and
// never more than the most results the dialog shows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dayview/search.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string name(input.substr(0, lineEnd));
  const std::string_view fileBytes =
      lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

  zdarki::namesTextHasName(fileBytes, name);
  // Each day found opens a line with CR; the name may bring CRs of its own into the heading.
  const auto lineBreaks = [](std::string_view text) { return std::count(text.begin(), text.end(), '\r'); };
  for (const std::string& result : {zdarki::nameDaySearchResult(fileBytes, name),
                                    zdarki::forgivingNameDaySearchResult(fileBytes, name)}) {
    FUZZ_REQUIRE(lineBreaks(result) - lineBreaks(name) <= zdarki::kMostSearchResults);
  }
  return 0;
}
