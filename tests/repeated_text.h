#pragma once
// Long texts of letters that take several bytes, for tests of positions counted in
// characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace zdarki::testing {

inline std::string repeated(std::string_view text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace zdarki::testing
