// zdarki-sheet: the day sheet of the window in the terminal, as JSON, and a checker for the
// occasions file and the names file. QtCore only: no window, no display needed.
#include <QCoreApplication>
#include <QDate>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <unistd.h>

#include "calendar_modes.h"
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
  const zdarki::Terminal terminal{std::cout, std::cerr, wantsColour(request.colour)};
  switch (request.mode) {
    case SheetRequest::Mode::Help:
    case SheetRequest::Mode::Version: std::cout << request.helpText; return 0;
    case SheetRequest::Mode::Check: return zdarki::printCheck(request, terminal);
    case SheetRequest::Mode::Name: return zdarki::printNameDays(request, today, terminal);
    case SheetRequest::Mode::Calendar: return zdarki::printOccasionsCalendar(request, today, terminal);
    case SheetRequest::Mode::FromVcard: return zdarki::printVcardOccasions(request, terminal);
    case SheetRequest::Mode::Sheet: break;
  }
  return zdarki::printDaySheet(request, today, terminal);
}
