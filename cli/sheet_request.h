#pragma once
// The command line of zdarki-sheet:
//   zdarki-sheet [--date YYYY-MM-DD] [--dir DIR] [--json] [--color WHEN]
// Without --dir the files are looked for in the current folder, then in the user's data
// folder.
//   zdarki-sheet --check [--dir DIR] [--json]
//   zdarki-sheet --name NAME [--date YYYY-MM-DD] [--dir DIR] [--json]
//   zdarki-sheet --ics [--date YYYY-MM-DD] [--dir DIR]
//   zdarki-sheet --from-vcard FILE.vcf [--dir DIR] [--add] [--json]
//   zdarki-sheet --add LINE... [--dir DIR] [--json]
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dayview/date.h"

namespace zdarki {

// A command line that asks for nothing this program does; its message goes to standard
// error and the program ends with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// When text output is coloured: --color=auto (at a terminal, unless NO_COLOR is set or
// TERM is dumb), always, never.
enum class ColourChoice { Auto, Always, Never };

struct SheetRequest {
  enum class Mode { Sheet, Check, Name, Calendar, FromVcard, Add, Help, Version };
  Mode mode = Mode::Sheet;
  std::optional<std::chrono::year_month_day> date;  // none: today
  // UTF-8; "" for the current folder. Without --dir: the current folder when it holds
  // zdarki.txt, else the user's data folder when that does (userDataFolder).
  std::string folder;
  // The user's data folder, when it was looked in for want of zdarki.txt in the current
  // folder and did not hold it either; "" otherwise.
  std::string alsoSearched;
  bool json = false;
  ColourChoice colour = ColourChoice::Auto;
  std::string name;       // UTF-8, for Mode::Name; without blanks around it
  std::string vcardFile;  // for Mode::FromVcard
  // Mode::Add: the lines given (UTF-8); Mode::FromVcard: whether its lines go into the
  // occasions file rather than to standard output.
  std::vector<std::string> linesToAdd;
  bool add = false;
  std::string helpText;  // for Mode::Help and Mode::Version
};

// `arguments` (well-formed UTF-8) with the program's name first; `version` for --version.
// Throws UsageError.
SheetRequest readSheetRequest(const std::vector<std::string>& arguments, std::string_view version);

// The date the request asks about: its --date, else today.
DayNumber shownDate(const SheetRequest& request, DayNumber today);

// Where the launcher keeps the user's files: $XDG_DATA_HOME/zdarki, or
// ~/.local/share/zdarki when XDG_DATA_HOME is unset or empty.
std::string userDataFolder();

}  // namespace zdarki
