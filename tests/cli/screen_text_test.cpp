#include "screen_text.h"

#include <gtest/gtest.h>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

using namespace std::string_literals;

// What a file may hold, and what reaches the terminal.
TEST(VisibleControls, NoControlCharacterReachesTheTerminal) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"Urodziny Łucji", "Urodziny Łucji"},
      {"\x1b]0;PWNED\x07 \x1b[2J", "\\x1B]0;PWNED\\x07 \\x1B[2J"},  // a new title, a cleared screen
      {"a\tb", "a\\x09b"},
      {"a\nb", "a\\x0Ab"},  // a lone LF kept inside a line of a file with CRs
      {"a\rb", "a\\x0Db"},
      {"\x00\x01\x1f"s, "\\x00\\x01\\x1F"},
      {"\x7f", "\\x7F"},
      {"\xc2\x9b"
       "2J",
       "\\u009B2J"},                                           // the one-character CSI of C1
      {"\xc2\x80\xc2\x9f\xc2\xa0", "\\u0080\\u009F\xc2\xa0"},  // C1 ends; the no-break space is text
      {"!!! ~ ż", "!!! ~ ż"},
  };
  for (const auto& c : cases) EXPECT_EQ(visibleControls(c.text), c.shown) << c.text;
}

TEST(ScreenText, ALabelsCrStartsANewLineAndTheRestIsEscaped) {
  EXPECT_EQ(screenText("4 kwartał\r51 tydzień"), "4 kwartał\n51 tydzień");
  EXPECT_EQ(screenText("Anny\rEwy\r"), "Anny\nEwy\n");
  EXPECT_EQ(screenText("zepsuty \x1b[2J\rdalej"), "zepsuty \\x1B[2J\ndalej");
}

}  // namespace
}  // namespace zdarki
