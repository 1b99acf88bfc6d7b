#include "sheet_request.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

namespace zdarki {
namespace {

// A date whose name days and occasions still fall on dates the calendar can form.
constexpr int kLastYear = 9990;

CivilDate dateFromText(const QString& text) {
  static const QRegularExpression isoForm(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
  const QDate date = QDate::fromString(text, Qt::ISODate);
  if (!isoForm.match(text).hasMatch() || !date.isValid() || date.year() < 1 || date.year() > kLastYear) {
    throw UsageError("--date: '" + text.toStdString() + "' is not a date of the form YYYY-MM-DD");
  }
  return {date.year(), date.month(), date.day()};
}

struct Options {
  QCommandLineOption date{"date", "The date of the day sheet, and of the days left (default: today).", "YYYY-MM-DD"};
  QCommandLineOption dir{"dir", "The folder of zdarki.txt and imiona.txt (default: the current one).", "DIR"};
  QCommandLineOption json{"json", "Write JSON instead of text."};
  QCommandLineOption check{"check", "Report every problem of the two files."};
  QCommandLineOption name{"name", "List every name day of NAME.", "NAME"};
  QCommandLineOption ics{"ics", "Write the occasions as an iCalendar file."};
  QCommandLineOption fromVcard{"from-vcard", "Write occasion lines for the birthdays and anniversaries in FILE.",
                               "FILE"};
};

// --ics and --from-vcard each stand alone but for the options named here.
void rejectWithCalendarModes(const QCommandLineParser& parser, const Options& options) {
  const bool ics = parser.isSet(options.ics), vcard = parser.isSet(options.fromVcard);
  if (ics && vcard) throw UsageError("--ics and --from-vcard exclude each other");
  if ((ics || vcard) && (parser.isSet(options.check) || parser.isSet(options.name) || parser.isSet(options.json))) {
    throw UsageError(std::string(ics ? "--ics" : "--from-vcard") + " takes no --check, --name or --json");
  }
  if (vcard && (parser.isSet(options.date) || parser.isSet(options.dir))) {
    throw UsageError("--from-vcard takes no --date and no --dir");
  }
}

void rejectCombinations(const QCommandLineParser& parser, const Options& options) {
  if (!parser.positionalArguments().isEmpty()) {
    throw UsageError("unexpected argument '" + parser.positionalArguments().first().toStdString() + "'");
  }
  if (parser.isSet(options.check) && parser.isSet(options.name)) throw UsageError("--check and --name exclude each other");
  if (parser.isSet(options.check) && (parser.isSet(options.date) || parser.isSet(options.json))) {
    throw UsageError("--check takes no --date and no --json");
  }
  if (parser.isSet(options.name) && parser.value(options.name).isEmpty()) throw UsageError("--name: the name is empty");
  rejectWithCalendarModes(parser, options);
}

}  // namespace

SheetRequest readSheetRequest(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "The Zdarki day sheet in the terminal, as JSON, and a checker for its two files.\n\n"
      "  zdarki-sheet [--date YYYY-MM-DD] [--dir DIR] [--json]\n"
      "  zdarki-sheet --check [--dir DIR]\n"
      "  zdarki-sheet --name NAME [--date YYYY-MM-DD] [--dir DIR] [--json]\n"
      "  zdarki-sheet --ics [--date YYYY-MM-DD] [--dir DIR]\n"
      "  zdarki-sheet --from-vcard FILE.vcf");
  const Options options;
  parser.addOptions({options.date, options.dir, options.json, options.check, options.name, options.ics,
                     options.fromVcard});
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
    request.name = parser.value(options.name).toStdString();
  }
  if (parser.isSet(options.ics)) request.mode = SheetRequest::Mode::Calendar;
  if (parser.isSet(options.fromVcard)) {
    request.mode = SheetRequest::Mode::FromVcard;
    request.vcardFile = parser.value(options.fromVcard).toStdString();
  }
  if (parser.isSet(options.date)) request.date = dateFromText(parser.value(options.date));
  request.folder = parser.value(options.dir).toStdString();
  request.json = parser.isSet(options.json);
  return request;
}

}  // namespace zdarki
