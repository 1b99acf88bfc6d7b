#include "sheet_request.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdlib>
#include <filesystem>

namespace zdarki {
namespace {

// A date whose name days and occasions still fall on dates the calendar can form.
constexpr int kLastYear = 9990;
constexpr const char* kAcceptedRange = "0001-01-01 to 9990-12-31";

// A text of the form YYYY-MM-DD is told apart from one that is not: "2024-13-01" is of
// the form, but names no day.
CivilDate dateFromText(const QString& text) {
  static const QRegularExpression isoForm(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
  const std::string quoted = "--date: '" + text.toStdString() + "' ";
  const QRegularExpressionMatch parts = isoForm.match(text);
  if (!parts.hasMatch()) throw UsageError(quoted + "is not of the form YYYY-MM-DD (accepted: " + kAcceptedRange + ")");
  const int year = parts.captured(1).toInt(), month = parts.captured(2).toInt(), day = parts.captured(3).toInt();
  if (year < 1 || year > kLastYear) throw UsageError(quoted + "is outside the accepted range " + kAcceptedRange);
  if (month < 1 || month > 12) throw UsageError(quoted + "does not exist: there is no month " + std::to_string(month));
  if (!isValidDate(year, month, day)) {
    throw UsageError(quoted + "does not exist: month " + std::to_string(month) + " of " + std::to_string(year) +
                     " has " + std::to_string(daysInMonth(year, month)) + " days");
  }
  return {year, month, day};
}

ColourChoice colourChoice(const QString& when) {
  if (when == "auto") return ColourChoice::Auto;
  if (when == "always") return ColourChoice::Always;
  if (when == "never") return ColourChoice::Never;
  throw UsageError("--color: '" + when.toStdString() + "' is none of auto, always, never");
}

bool holdsOccasionsFile(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(folder.empty() ? "." : folder) / "zdarki.txt", error);
}

// Without --dir: the current folder when it holds zdarki.txt, then the user's data folder.
void chooseFolder(SheetRequest& request) {
  if (holdsOccasionsFile("")) return;
  const std::string userFolder = userDataFolder();
  if (holdsOccasionsFile(userFolder)) {
    request.folder = userFolder;
  } else {
    request.alsoSearched = userFolder;
  }
}

struct Options {
  QCommandLineOption date{"date", "The date of the day sheet, and of the days left (default: today).", "YYYY-MM-DD"};
  QCommandLineOption dir{"dir",
                         "The folder of zdarki.txt and imiona.txt (default: the current one when it holds "
                         "zdarki.txt, else $XDG_DATA_HOME/zdarki, by default ~/.local/share/zdarki).",
                         "DIR"};
  QCommandLineOption json{"json", "Write JSON instead of text."};
  QCommandLineOption check{"check", "Report every problem of the two files."};
  QCommandLineOption name{"name", "List every name day of NAME.", "NAME"};
  QCommandLineOption colour{"color",
                            "Colour the text: auto (at a terminal, unless NO_COLOR is set or TERM is dumb), "
                            "always or never.",
                            "WHEN", "auto"};
  QCommandLineOption ics{"ics", "Write the occasions as an iCalendar file."};
  QCommandLineOption fromVcard{"from-vcard",
                               "Write occasion lines for the birthdays and anniversaries in FILE, in the "
                               "encoding and line ends of zdarki.txt.",
                               "FILE"};
  QCommandLineOption add{"add",
                         "Add the LINEs (or with --from-vcard its lines) to zdarki.txt, in its encoding and "
                         "line ends; a line the checker would flag is refused."};
};

// --ics and --from-vcard each stand alone but for the options named here.
void rejectWithCalendarModes(const QCommandLineParser& parser, const Options& options) {
  const bool ics = parser.isSet(options.ics), vcard = parser.isSet(options.fromVcard);
  if (ics && vcard) throw UsageError("--ics and --from-vcard exclude each other");
  if ((ics || vcard) && (parser.isSet(options.check) || parser.isSet(options.name) || parser.isSet(options.json))) {
    throw UsageError(std::string(ics ? "--ics" : "--from-vcard") + " takes no --check, --name or --json");
  }
  if (vcard && parser.isSet(options.date)) throw UsageError("--from-vcard takes no --date");
}

// --add takes LINEs, or the lines of --from-vcard, and nothing that writes elsewhere.
void rejectWithAdd(const QCommandLineParser& parser, const Options& options) {
  const bool add = parser.isSet(options.add), vcard = parser.isSet(options.fromVcard);
  const bool lines = !parser.positionalArguments().isEmpty();
  if (!add && lines) throw UsageError("unexpected argument '" + parser.positionalArguments().first().toStdString() + "'");
  if (!add) return;
  if (vcard && lines) throw UsageError("--from-vcard --add takes no LINE: the lines come from the vCard file");
  if (!vcard && !lines) throw UsageError("--add: no LINE to add");
  for (const QCommandLineOption* other : {&options.check, &options.name, &options.json, &options.ics, &options.date}) {
    if (parser.isSet(*other)) throw UsageError("--add takes no --" + other->names().first().toStdString());
  }
}

void rejectCombinations(const QCommandLineParser& parser, const Options& options) {
  rejectWithAdd(parser, options);
  if (parser.isSet(options.check) && parser.isSet(options.name)) throw UsageError("--check and --name exclude each other");
  if (parser.isSet(options.check) && (parser.isSet(options.date) || parser.isSet(options.json))) {
    throw UsageError("--check takes no --date and no --json");
  }
  if (parser.isSet(options.name) && parser.value(options.name).trimmed().isEmpty()) {
    throw UsageError("--name: the name is empty");
  }
  rejectWithCalendarModes(parser, options);
}

}  // namespace

std::string userDataFolder() {
  // As the launcher works it out, so that both find the same folder.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && *dataHome != '\0') return std::string(dataHome) + "/zdarki";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.local/share/zdarki";
}

DayNumber shownDate(const SheetRequest& request, DayNumber today) {
  return request.date ? encodeDate(request.date->year, request.date->month, request.date->day) : today;
}

SheetRequest readSheetRequest(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "The Zdarki day sheet in the terminal, as JSON, and a checker for its two files.\n\n"
      "  zdarki-sheet [--date YYYY-MM-DD] [--dir DIR] [--json] [--color WHEN]\n"
      "  zdarki-sheet --check [--dir DIR]\n"
      "  zdarki-sheet --name NAME [--date YYYY-MM-DD] [--dir DIR] [--json]\n"
      "  zdarki-sheet --ics [--date YYYY-MM-DD] [--dir DIR]\n"
      "  zdarki-sheet --from-vcard FILE.vcf [--dir DIR] [--add]\n"
      "  zdarki-sheet --add LINE... [--dir DIR]");
  const Options options;
  parser.addOptions({options.date, options.dir, options.json, options.check, options.name, options.colour,
                     options.ics, options.fromVcard, options.add});
  parser.addPositionalArgument("LINE", "With --add: an occasion line, as in zdarki.txt.", "[LINE...]");
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  if (!parser.parse(arguments)) throw UsageError(parser.errorText().toStdString());

  SheetRequest request;
  if (parser.isSet(help) || parser.isSet(version)) {
    request.mode = parser.isSet(help) ? SheetRequest::Mode::Help : SheetRequest::Mode::Version;
    request.helpText = parser.isSet(help) ? parser.helpText().toStdString()
                                          : (QCoreApplication::applicationName() + " " +
                                             QCoreApplication::applicationVersion() + "\n").toStdString();
    return request;
  }
  rejectCombinations(parser, options);
  if (parser.isSet(options.check)) request.mode = SheetRequest::Mode::Check;
  if (parser.isSet(options.name)) {
    request.mode = SheetRequest::Mode::Name;
    request.name = parser.value(options.name).trimmed().toStdString();
  }
  if (parser.isSet(options.ics)) request.mode = SheetRequest::Mode::Calendar;
  if (parser.isSet(options.fromVcard)) {
    request.mode = SheetRequest::Mode::FromVcard;
    request.vcardFile = parser.value(options.fromVcard).toStdString();
  }
  request.add = parser.isSet(options.add);
  if (request.add && !parser.isSet(options.fromVcard)) {
    request.mode = SheetRequest::Mode::Add;
    for (const QString& line : parser.positionalArguments()) request.linesToAdd.push_back(line.toStdString());
  }
  if (parser.isSet(options.date)) request.date = dateFromText(parser.value(options.date));
  request.folder = parser.value(options.dir).toStdString();
  if (!parser.isSet(options.dir)) chooseFolder(request);
  request.json = parser.isSet(options.json);
  request.colour = colourChoice(parser.value(options.colour));
  return request;
}

}  // namespace zdarki
