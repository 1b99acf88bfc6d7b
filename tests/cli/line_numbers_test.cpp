/*
 * Checks that LineNumbers maps a byte offset to its one-based line, with CR LF, a lone CR and a
 * lone LF each ending one line, and that offsetIn finds where a view starts in its text.
 */
#include "line_numbers.h"

#include <gtest/gtest.h>

namespace zdarki {
namespace {

TEST(LineNumbers, CountLinesAsAnEditorDoes) {
  const struct {
    const char* text;
    std::size_t offset;
    int line;
  } cases[] = {
      {"", 0, 1},        {"abc", 2, 1},  {"a\r\nb", 3, 2},   {"a\r\nb", 2, 1},  // the LF of CR LF
      {"a\nb\nc", 4, 3}, {"a\rb", 2, 2}, {"a\r\r\nb", 4, 3}, {"a\n\r\nb", 4, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LineNumbers(c.text).lineOf(c.offset), c.line) << c.text << " @" << c.offset;
}

TEST(LineNumbers, OffsetOfAViewIntoTheText) {
  const std::string_view text = "30\r\n0000.01.01 Nowy Rok";
  EXPECT_EQ(offsetIn(text, text.substr(4)), 4u);
  EXPECT_EQ(offsetIn(text, text.substr(0, 2)), 0u);
}

}  // namespace
}  // namespace zdarki
