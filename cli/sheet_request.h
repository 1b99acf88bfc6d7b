#pragma once
// The command line of zdarki-sheet:
//   zdarki-sheet [--date YYYY-MM-DD] [--dir DIR] [--json]
//   zdarki-sheet --check [--dir DIR]
//   zdarki-sheet --name NAME [--date YYYY-MM-DD] [--dir DIR] [--json]
//   zdarki-sheet --ics [--date YYYY-MM-DD] [--dir DIR]
//   zdarki-sheet --from-vcard FILE.vcf
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <string>

#include "dayview/date.h"

namespace zdarki {

// A command line that asks for nothing this program does; its message goes to standard
// error and the program ends with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SheetRequest {
  enum class Mode { Sheet, Check, Name, Calendar, FromVcard, Help, Version };
  Mode mode = Mode::Sheet;
  std::optional<CivilDate> date;  // none: today
  std::string folder;             // UTF-8; "" for the current folder
  bool json = false;
  std::string name;      // UTF-8, for Mode::Name
  std::string vcardFile;  // for Mode::FromVcard
  std::string helpText;  // for Mode::Help and Mode::Version
};

// `arguments` with the program's name first. Throws UsageError.
SheetRequest readSheetRequest(const QStringList& arguments);

}  // namespace zdarki
