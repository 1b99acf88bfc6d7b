// zdarki-sheet: the day sheet of the window in the terminal, as JSON, and a checker for the
// occasions file and the names file. The standard library and the day sheet's own code: it
// starts in the time of a small C program.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "add_mode.h"
#include "app/clock.h"
#include "calendar_modes.h"
#include "checked_output.h"
#include "dayview/encoding.h"
#include "dayview/text_file.h"
#include "screen_text.h"
#include "sheet_modes.h"
#include "sheet_request.h"
#include "vcard_mode.h"

namespace {

bool isSetAndNotEmpty(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// By itself, colour only for a person at a terminal that shows it (TERM is not "dumb")
// who has not asked for none (NO_COLOR, when set and not empty).
bool wantsColour(zdarki::ColourChoice choice) {
  if (choice != zdarki::ColourChoice::Auto) return choice == zdarki::ColourChoice::Always;
  const char* term = std::getenv("TERM");
  const bool dumbTerminal = term != nullptr && std::string_view(term) == "dumb";
  return isatty(STDOUT_FILENO) && !dumbTerminal && !isSetAndNotEmpty("NO_COLOR");
}

int run(const zdarki::SheetRequest& request, zdarki::DayNumber today, zdarki::Terminal terminal) {
  using Mode = zdarki::SheetRequest::Mode;
  switch (request.mode) {
    case Mode::Help:
    case Mode::Version:
      terminal.out << request.helpText;
      return 0;
    case Mode::Check:
      return zdarki::printCheck(request, terminal);
    case Mode::Name:
      return zdarki::printNameDays(request, today, terminal);
    case Mode::Calendar:
      return zdarki::printOccasionsCalendar(request, today, terminal);
    case Mode::FromVcard:
      return zdarki::printVcardOccasions(request, terminal);
    case Mode::Add:
      return zdarki::addOccasionLines(request, terminal);
    case Mode::Sheet:
      break;
  }
  return zdarki::printDaySheet(request, today, terminal);
}

}  // namespace

int main(int argc, char* argv[]) {
  // The user's locale. The system's reasons (a write error's text) are asked for in English
  // where they are put into a sentence (englishSystemReason), as the sentences are English:
  // "write error: No space left on device", never Polish inside English.
  std::setlocale(LC_ALL, "");
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(zdarki::wellFormedUtf8(argv[i]));
  zdarki::SheetRequest request;
  try {
    request = zdarki::readSheetRequest(arguments, ZDARKI_VERSION);
  } catch (const zdarki::UsageError& error) {
    std::cerr << "zdarki-sheet: " << error.what() << "\nTry 'zdarki-sheet --help'.\n";
    return 2;
  }
  // The day of the local clock, as the window takes its start date.
  const zdarki::DayNumber today = zdarki::wholeDay(zdarki::localDateTimeNow());
  zdarki::CheckedOutputBuffer output(STDOUT_FILENO);
  std::ostream out(&output);
  int status = 1;
  try {
    status = run(request, today, {out, std::cerr, wantsColour(request.colour)});
  } catch (const zdarki::FileUnreadable& error) {
    // Never read as an empty file: the calendar of --ics, too, is then not written at all.
    std::cerr << "zdarki-sheet: " << zdarki::visibleControls(error.what()) << "\n";
  }
  const int writeError = output.finish();
  return writeError != 0 ? zdarki::reportWriteError(writeError, std::cerr) : status;
}
