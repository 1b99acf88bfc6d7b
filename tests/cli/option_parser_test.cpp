/*
 * Checks parseOptions against a fixed table of option names, keys and value flags, with each
 * command line read back as one string, and checks readSheetRequest, which builds a SheetRequest
 * from the program path and its arguments. The cases cover values joined by = or taken from the
 * next argument, prefixes of long names, short options run together, positional arguments and the
 * error text. The later tests cover help and version output, the trimming of the name and the
 * checks on --date.
 */
#include "option_parser.h"

#include <gtest/gtest.h>

#include <array>

#include "sheet_request.h"

namespace zdarki {
namespace {

// Each entry is a name as typed, the key it sets, and whether it takes a value: -t sets the key
// date like --date, and -h and --help both set help.
constexpr std::array<OptionName, 7> kOptions = {{{"date", "date", true},
                                                 {"dir", "dir", true},
                                                 {"t", "date", true},
                                                 {"json", "json"},
                                                 {"h", "help"},
                                                 {"help", "help"},
                                                 {"v", "version"}}};

// The options found as "key=value" in order, then the positional arguments, then the error.
std::string readingOf(const std::vector<std::string>& arguments) {
  // A flag has no value, so it reads as "key=", and an empty error text leaves the reading ending
  // in " | ".
  const ParsedOptions parsed = parseOptions(arguments, kOptions);
  std::string reading;
  for (const auto& option : parsed.found) reading += std::string(option.key) + "=" + option.value + " ";
  reading += "|";
  for (const std::string& argument : parsed.positional) reading += " " + argument;
  return reading + " | " + parsed.errorText();
}

TEST(ParseOptions, ReadsTheCommandLineAsGetoptLongDoes) {
  const struct {
    std::vector<std::string> arguments;
    std::string reading;
  } cases[] = {
      {{}, "| | "},
      {{"--json", "--date", "2024-02-29"}, "json= date=2024-02-29 | | "},
      {{"--date=2024-02-29"}, "date=2024-02-29 | | "},
      {{"--date="}, "date= | | "},
      // The next argument is the value even when it looks like an option.
      {{"--date", "--json"}, "date=--json | | "},
      {{"--date", "1", "--date", "2"}, "date=1 date=2 | | "},
      {{"--date"}, "| | option '--date' requires an argument"},
      {{"--json=1"}, "json= | | option '--json' doesn't allow an argument"},
      {{"--colour"}, "| | unrecognized option '--colour'"},
      // The first error is the one named, as getopt_long stops at it.
      {{"--a", "--json", "-xy"}, "json= | | unrecognized option '--a'"},
      {{"--json=", "--date"}, "json= | | option '--json' doesn't allow an argument"},
      // A long name by an unambiguous prefix; an exact name outweighs a longer one it begins.
      {{"--js", "--da", "1"}, "json= date=1 | | "},
      {{"--he"}, "help= | | "},
      {{"--d", "1"}, "| 1 | option '--d' is ambiguous; possibilities: '--date' '--dir'"},
      {{"--dat=1", "--d=2"}, "date=1 | | option '--d' is ambiguous; possibilities: '--date' '--dir'"},
      {{"--di", "x"}, "dir=x | | "},
      // Short options run together; a long name of one letter is the short option.
      {{"-hv"}, "help= version= | | "},
      {{"--h"}, "help= | | "},
      {{"-help"}, "help= | | invalid option -- 'e'"},
      {{"-h=1"}, "help= | | option -- 'h' doesn't allow an argument"},
      {{"-t"}, "| | option requires an argument -- 't'"},
      {{"-ż"}, "| | invalid option -- 'ż'"},
      {{"--=x"}, "| | unrecognized option '--'"},
      // Positional arguments anywhere; "-" alone is one; "--" ends the options.
      {{"a", "--json", "-", "b"}, "json= | a - b | "},
      {{"--", "--json", "--"}, "| --json -- | "},
  };
  // Parsing goes on past an error: with {"--d", "1"} the ambiguous --d still leaves 1 as a
  // positional argument, and in -help the h is found before the e fails.
  for (const auto& c : cases)
    EXPECT_EQ(readingOf(c.arguments), c.reading) << ::testing::PrintToString(c.arguments);
}

TEST(ParseOptions, TheLastValueCountsAndAnUnsetOptionGivesItsFallback) {
  // With --date given twice, value gives the later one, 2; lastValue of an unset option is empty,
  // so value_or yields the fallback.
  const ParsedOptions parsed = parseOptions({"--date", "1", "--date=2"}, kOptions);
  EXPECT_EQ(parsed.value("date"), "2");
  EXPECT_TRUE(parsed.isSet("date"));
  EXPECT_FALSE(parsed.isSet("json"));
  EXPECT_EQ(parsed.lastValue("json").value_or("none"), "none");
}

SheetRequest requestOf(std::vector<std::string> arguments) {
  // The program path goes first, as the zeroth argument, and "1.2" is the release passed in.
  arguments.insert(arguments.begin(), "/usr/bin/zdarki-sheet");
  return readSheetRequest(arguments, "1.2");
}

TEST(ReadSheetRequest, HelpNamesTheProgramAsCalledAndVersionTheRelease) {
  const SheetRequest help = requestOf({"--json", "-h"});
  // The mode is Help even though --json comes before -h.
  EXPECT_EQ(help.mode, SheetRequest::Mode::Help);
  EXPECT_EQ(help.helpText.substr(0, help.helpText.find('\n')),
            "Usage: /usr/bin/zdarki-sheet [options] [LINE...]");
  EXPECT_NE(help.helpText.find("\n  -v, --version        Displays version information.\n"),
            std::string::npos);
  // The version line names the program without its folder and adds the release, while the usage
  // line keeps the path as it was called.
  EXPECT_EQ(requestOf({"-v"}).helpText, "zdarki-sheet 1.2\n");
  // As GNU's tools take them: a long option by the prefix that names it alone.
  EXPECT_EQ(requestOf({"--vers"}).mode, SheetRequest::Mode::Version);
  EXPECT_EQ(requestOf({"--he"}).mode, SheetRequest::Mode::Help);
  // --ch gives Check mode as the prefix of one name alone, and --di takes x as its value.
  EXPECT_EQ(requestOf({"--ch", "--di", "x"}).mode, SheetRequest::Mode::Check);
  EXPECT_THROW(requestOf({"--d", "x"}), UsageError);  // --date or --dir
}

TEST(ReadSheetRequest, NameLosesTheBlanksAroundIt) {
  const struct {
    std::string typed, name;
  } cases[] = {
      {" Anna ", "Anna"},
      {"\tAnna\n", "Anna"},
      {"\u00A0Anna Maria\u3000", "Anna Maria"},
      {"Anna\u2009", "Anna"},
  };
  // Blanks outside ASCII, such as a no-break space, an ideographic space or a thin space, are
  // trimmed along with space, tab and newline.
  for (const auto& c : cases) EXPECT_EQ(requestOf({"--name", c.typed}).name, c.name) << c.typed;
  // A name made of blanks alone is refused.
  EXPECT_THROW(requestOf({"--name", "\u00A0 \u2028"}), UsageError);
}

TEST(ReadSheetRequest, DateIsOfTheFormInAsciiDigits) {
  const struct {
    std::string typed;
    std::string error;  // empty: accepted
  } cases[] = {
      {"2024-02-29", ""},
      {"0001-01-01", ""},
      {"9990-12-31", ""},
      {"2024-02-30", "'2024-02-30' does not exist: month 2 of 2024 has 29 days"},
      {"2024-00-10", "'2024-00-10' does not exist: there is no month 0"},
      {"0000-12-31", "is outside the accepted range"},
      {"9991-01-01", "is outside the accepted range"},
      {"2024-1-01", "is not of the form"},
      {"2024-01-01\n", "is not of the form"},
      {"2024/01/01", "is not of the form"},
      {"٢٠٢٤-01-01", "is not of the form"},
  };
  // A case passes when the error text it expects is found inside the UsageError message, or when
  // an accepted date keeps the year that was typed.
  for (const auto& c : cases) {
    try {
      const SheetRequest request = requestOf({"--date", c.typed});
      EXPECT_EQ(c.error, "") << c.typed;
      EXPECT_EQ(numberOf(request.date->year()), std::stoi(c.typed.substr(0, 4))) << c.typed;
    } catch (const UsageError& error) {
      EXPECT_NE(c.error, "") << c.typed;
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace zdarki
