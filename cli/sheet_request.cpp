/*
 * Turns the argument list into a SheetRequest. parseOptions splits it by kOptions, help and
 * version end the reading at once, and rejectCombinations refuses options that cannot go together.
 * After that, each option that was set fills its field of the request. The date is checked piece
 * by piece so that a malformed or nonexistent date gets a message naming its fault, and the name
 * is trimmed of ASCII and Unicode blanks. Without --dir, the folder is found by looking for the
 * occasions file in the current folder, then in the user's data folder; every fault is reported by
 * throwing UsageError.
 */
#include "sheet_request.h"

#include <array>
#include <cstdlib>
#include <filesystem>

#include "dayview/file_names.h"
#include "option_parser.h"

namespace zdarki {
namespace {

// A date whose name days and occasions still fall on dates the calendar can form.
constexpr int kLastYear = 9990;
// Quoted in the form and range messages, so the user sees the bounds whatever the fault.
constexpr const char* kAcceptedRange = "0001-01-01 to 9990-12-31";

bool isAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Whether the text is of the form YYYY-MM-DD, ASCII digits only.
bool hasIsoForm(std::string_view text) {
  // Each 'd' stands for one ASCII digit and every other character must match as it stands:
  // "2024-5-01" fails on its size, "2024/05/01" fails at the first slash.
  constexpr std::string_view kForm = "dddd-dd-dd";
  if (text.size() != kForm.size()) return false;
  for (std::size_t pos = 0; pos < kForm.size(); ++pos) {
    if (kForm[pos] == 'd' ? !isAsciiDigit(text[pos]) : text[pos] != kForm[pos]) return false;
  }
  return true;
}

// Only called on text that hasIsoForm passed, so every character is a digit and at most four of
// them cannot overflow an int: "0521" gives 521.
int digitsValue(std::string_view digits) {
  int value = 0;
  for (const char digit : digits) value = value * 10 + (digit - '0');
  return value;
}

// A text of the form YYYY-MM-DD is told apart from one that is not: "2024-13-01" is of
// the form, but names no day.
std::chrono::year_month_day dateFromText(const std::string& text) {
  const std::string quoted = "--date: '" + text + "' ";
  if (!hasIsoForm(text))
    throw UsageError(quoted + "is not of the form YYYY-MM-DD (accepted: " + kAcceptedRange + ")");
  const std::string_view form(text);
  const int year = digitsValue(form.substr(0, 4)), month = digitsValue(form.substr(5, 2)),
            day = digitsValue(form.substr(8, 2));
  // Checked first, so a year of 0000 or above the last year is reported as out of range even when
  // its month or day is also wrong.
  if (year < 1 || year > kLastYear)
    throw UsageError(quoted + "is outside the accepted range " + kAcceptedRange);
  // Checked before the day, because the day message below asks daysInMonth of this month and needs
  // a real one.
  if (month < 1 || month > 12)
    throw UsageError(quoted + "does not exist: there is no month " + std::to_string(month));
  const std::chrono::year_month_day date = asYear(year) / asMonth(month) / asDay(day);
  // Only the day can be wrong by now, day 00 included: "2023-02-29" gives "month 2 of 2023 has 28
  // days".
  if (!isValidDate(date)) {
    throw UsageError(quoted + "does not exist: month " + std::to_string(month) + " of " +
                     std::to_string(year) + " has " +
                     std::to_string(daysInMonth(asYear(year) / asMonth(month))) + " days");
  }
  return date;
}

// The white space a name may carry around it: ASCII's and Unicode's blanks and separators.
constexpr std::array<std::string_view, 25> kBlanks = {
    " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

std::string withoutBlanksAround(std::string_view text) {
  // Gives the byte length of the first entry of kBlanks that the text starts (or ends) with, and 0
  // when none matches; a multibyte blank is removed whole.
  const auto blankAt = [&text](bool front) {
    for (const std::string_view blank : kBlanks) {
      if (front ? text.starts_with(blank) : text.ends_with(blank)) return blank.size();
    }
    return std::size_t{0};
  };
  // Removes one blank at a time until none is left at that end; a text of blanks only ends up
  // empty, which rejectCombinations refuses for --name.
  for (std::size_t size = blankAt(true); size > 0; size = blankAt(true)) text.remove_prefix(size);
  for (std::size_t size = blankAt(false); size > 0; size = blankAt(false)) text.remove_suffix(size);
  return std::string(text);
}

// Matched case-sensitively against just these three words, so "Always" is refused.
ColourChoice colourChoice(const std::string& when) {
  if (when == "auto") return ColourChoice::Auto;
  if (when == "always") return ColourChoice::Always;
  if (when == "never") return ColourChoice::Never;
  throw UsageError("--color: '" + when + "' is none of auto, always, never");
}

// With the error_code overload, a folder that cannot be examined does not throw; it simply counts
// as not holding the file.
bool holdsOccasionsFile(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(pathInFolder({.folder = folder, .name = kOccasionsFileName}),
                                          error);
}

// Without --dir: the current folder when it holds zdarki.txt, then the user's data folder.
void chooseFolder(SheetRequest& request) {
  // "" is the current folder; returning here leaves request.folder as readSheetRequest set it.
  if (holdsOccasionsFile("")) return;
  const std::string userFolder = userDataFolder();
  if (holdsOccasionsFile(userFolder)) {
    request.folder = userFolder;
  } else {
    // When neither folder holds the file, folder is not changed and the user folder is kept in
    // alsoSearched.
    request.alsoSearched = userFolder;
  }
}

// The first text is the option as typed and the second is the key that isSet and value are asked
// by, so -h and --help both answer to "help". The third marks the options that take a value.
constexpr std::array<OptionName, 13> kOptions = {{{"date", "date", true},
                                                  {"dir", "dir", true},
                                                  {"json", "json"},
                                                  {"check", "check"},
                                                  {"name", "name", true},
                                                  {"color", "color", true},
                                                  {"ics", "ics"},
                                                  {"from-vcard", "from-vcard", true},
                                                  {"add", "add"},
                                                  {"h", "help"},
                                                  {"help", "help"},
                                                  {"v", "version"},
                                                  {"version", "version"}}};

// The help, after the line that names the program as it was called.
constexpr const char* kHelp =
    "The Zdarki day sheet in the terminal, as JSON, and a checker for its two files.\n"
    "\n"
    "  zdarki-sheet [--date YYYY-MM-DD] [--dir DIR] [--json] [--color WHEN]\n"
    "  zdarki-sheet --check [--dir DIR] [--json]\n"
    "  zdarki-sheet --name NAME [--date YYYY-MM-DD] [--dir DIR] [--json]\n"
    "  zdarki-sheet --ics [--date YYYY-MM-DD] [--dir DIR]\n"
    "  zdarki-sheet --from-vcard FILE.vcf [--dir DIR] [--add] [--json]\n"
    "  zdarki-sheet --add LINE... [--dir DIR] [--json]\n"
    "\n"
    "Options:\n"
    "  --date <YYYY-MM-DD>  The date of the day sheet, and of the days left\n"
    "                       (default: today).\n"
    "  --dir <DIR>          The folder of zdarki.txt and imiona.txt (default: the\n"
    "                       current one when it holds zdarki.txt, else\n"
    "                       $XDG_DATA_HOME/zdarki, by default ~/.local/share/zdarki).\n"
    "  --json               Write JSON instead of text (every mode but --ics).\n"
    "  --check              Report every problem of the two files.\n"
    "  --name <NAME>        List every name day of NAME.\n"
    "  --color <WHEN>       Colour the text: auto (at a terminal, unless NO_COLOR is\n"
    "                       set or TERM is dumb), always or never.\n"
    "  --ics                Write the occasions as an iCalendar file.\n"
    "  --from-vcard <FILE>  Write occasion lines for the birthdays and anniversaries\n"
    "                       in FILE (- for standard input), in UTF-8.\n"
    "  --add                Add the LINEs (or with --from-vcard its lines) to\n"
    "                       zdarki.txt, in its encoding and line ends; a line the\n"
    "                       checker would flag is refused.\n"
    "  -h, --help           Show this help.\n"
    "  -v, --version        Displays version information.\n"
    "\n"
    "Arguments:\n"
    "  LINE                 With --add: an occasion line, as in zdarki.txt; - reads\n"
    "                       the lines from standard input, one a line, in UTF-8.\n";

// --ics and --from-vcard each stand alone but for the options named here.
void rejectWithCalendarModes(const ParsedOptions& parsed) {
  // Runs after rejectWithAdd, so --add together with --ics has already been refused there.
  const bool ics = parsed.isSet("ics"), vcard = parsed.isSet("from-vcard");
  if (ics && vcard) throw UsageError("--ics and --from-vcard exclude each other");
  if ((ics || vcard) && (parsed.isSet("check") || parsed.isSet("name"))) {
    throw UsageError(std::string(ics ? "--ics" : "--from-vcard") + " takes no --check or --name");
  }
  if (ics && parsed.isSet("json")) throw UsageError("--ics takes no --json: it writes iCalendar");
  if (vcard && parsed.isSet("date")) throw UsageError("--from-vcard takes no --date");
}

// --add takes LINEs, or the lines of --from-vcard, and nothing that writes elsewhere.
void rejectWithAdd(const ParsedOptions& parsed) {
  // A LINE is accepted only with --add; without it, the first positional argument is named in the
  // message.
  const bool add = parsed.isSet("add"), vcard = parsed.isSet("from-vcard");
  const bool lines = !parsed.positional.empty();
  if (!add && lines) throw UsageError("unexpected argument '" + parsed.positional.front() + "'");
  if (!add) return;
  if (vcard && lines)
    throw UsageError("--from-vcard --add takes no LINE: the lines come from the vCard file");
  if (!vcard && !lines) throw UsageError("--add: no LINE to add");
  // --dir and --json are the options still allowed with --add.
  for (const std::string_view other : {"check", "name", "ics", "date"}) {
    if (parsed.isSet(other)) throw UsageError("--add takes no --" + std::string(other));
  }
}

// The order decides which message the user sees first: faults of --add, then --check against
// --name and --date, then the calendar modes.
void rejectCombinations(const ParsedOptions& parsed) {
  rejectWithAdd(parsed);
  if (parsed.isSet("check") && parsed.isSet("name"))
    throw UsageError("--check and --name exclude each other");
  if (parsed.isSet("check") && parsed.isSet("date")) throw UsageError("--check takes no --date");
  // Trimmed the same way readSheetRequest trims the name, so a name of blanks only is refused here
  // rather than searched for.
  if (parsed.isSet("name") && withoutBlanksAround(parsed.value("name")).empty()) {
    throw UsageError("--name: the name is empty");
  }
  rejectWithCalendarModes(parsed);
}

}  // namespace

std::string userDataFolder() {
  // As the launcher (packaging/zdarki-launch) works it out, so that both find the same folder;
  // a launcher test holds the two to it.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && *dataHome != '\0') return std::string(dataHome) + "/zdarki";
  const char* home = std::getenv("HOME");
  // With HOME unset the result is "/.local/share/zdarki", rooted at the file system's top.
  return std::string(home != nullptr ? home : "") + "/.local/share/zdarki";
}

DayNumber shownDate(const SheetRequest& request, DayNumber today) {
  return request.date ? encodeDate(*request.date) : today;
}

// Help and version are answered before any combination is checked, so "--help --check --name x"
// still shows help; when both are given, help wins.
SheetRequest readSheetRequest(const std::vector<std::string>& arguments, std::string_view version) {
  // Without arguments the name falls back to "zdarki-sheet" and the empty list goes to
  // parseOptions as it is.
  const std::string program = arguments.empty() ? "zdarki-sheet" : arguments.front();
  const ParsedOptions parsed = parseOptions(
      arguments.empty() ? arguments : std::vector<std::string>(arguments.begin() + 1, arguments.end()),
      kOptions);
  // A parse fault throws before help is looked at, so --help does not rescue a bad command line.
  const std::string error = parsed.errorText();
  if (!error.empty()) throw UsageError(error);

  SheetRequest request;
  if (parsed.isSet("help") || parsed.isSet("version")) {
    request.mode = parsed.isSet("help") ? SheetRequest::Mode::Help : SheetRequest::Mode::Version;
    request.helpText = parsed.isSet("help") ? "Usage: " + program + " [options] [LINE...]\n" + kHelp
                                            : "zdarki-sheet " + std::string(version) + "\n";
    return request;
  }
  rejectCombinations(parsed);
  // rejectCombinations leaves at most one of check, name, ics and from-vcard set, so no later mode
  // assignment overrides an earlier one.
  if (parsed.isSet("check")) request.mode = SheetRequest::Mode::Check;
  if (parsed.isSet("name")) {
    request.mode = SheetRequest::Mode::Name;
    request.name = withoutBlanksAround(parsed.value("name"));
  }
  if (parsed.isSet("ics")) request.mode = SheetRequest::Mode::Calendar;
  if (parsed.isSet("from-vcard")) {
    request.mode = SheetRequest::Mode::FromVcard;
    request.vcardFile = parsed.value("from-vcard");
  }
  request.add = parsed.isSet("add");
  // With --from-vcard the mode stays FromVcard and add only tells it to write into the occasions
  // file; linesToAdd stays empty, since rejectWithAdd refused LINEs there.
  if (request.add && !parsed.isSet("from-vcard")) {
    request.mode = SheetRequest::Mode::Add;
    request.linesToAdd = parsed.positional;
  }
  // Read after the combination checks, so a malformed --date given with --check is reported as
  // "--check takes no --date".
  if (parsed.isSet("date")) request.date = dateFromText(parsed.value("date"));
  request.folder = parsed.value("dir");
  if (!parsed.isSet("dir")) chooseFolder(request);
  request.json = parsed.isSet("json");
  // With no --color, "auto" is used.
  request.colour = colourChoice(parsed.lastValue("color").value_or("auto"));
  return request;
}

}  // namespace zdarki
