// zdarki-sheet: the day sheet of the window in the terminal, as JSON, and a checker for the
// occasions file and the names file. QtCore only: no window, no display needed.
#include <QCoreApplication>
#include <QDate>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <unistd.h>

#include "calendar_modes.h"
#include "checked_output.h"
#include "sheet_modes.h"
#include "sheet_request.h"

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
    case Mode::Version: terminal.out << request.helpText; return 0;
    case Mode::Check: return zdarki::printCheck(request, terminal);
    case Mode::Name: return zdarki::printNameDays(request, today, terminal);
    case Mode::Calendar: return zdarki::printOccasionsCalendar(request, today, terminal);
    case Mode::FromVcard: return zdarki::printVcardOccasions(request, terminal);
    case Mode::Add: return zdarki::addOccasionLines(request, terminal);
    case Mode::Sheet: break;
  }
  return zdarki::printDaySheet(request, today, terminal);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("zdarki-sheet");
  QCoreApplication::setApplicationVersion(ZDARKI_VERSION);
  using zdarki::SheetRequest;
  SheetRequest request;
  try {
    request = zdarki::readSheetRequest(QCoreApplication::arguments());
  } catch (const zdarki::UsageError& error) {
    std::cerr << "zdarki-sheet: " << error.what() << "\nTry 'zdarki-sheet --help'.\n";
    return 2;
  }
  // The day of the local clock, as the window takes its start date.
  const QDate now = QDate::currentDate();
  const zdarki::DayNumber today = zdarki::encodeDate(now.year(), now.month(), now.day());
  zdarki::CheckedOutputBuffer output(STDOUT_FILENO);
  std::ostream out(&output);
  const int status = run(request, today, {out, std::cerr, wantsColour(request.colour)});
  const int writeError = output.finish();
  return writeError != 0 ? zdarki::reportWriteError(writeError, std::cerr) : status;
}
