#include "calendar_modes.h"

#include <QDateTime>
#include <filesystem>

#include "dayview/text_file.h"
#include "icalendar.h"
#include "lines_to_append.h"
#include "screen_text.h"
#include "vcard.h"

namespace zdarki {
namespace {

std::string utcStampNow() {
  return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
}

bool isReadableFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

int printOccasionsCalendar(const SheetRequest& request, DayNumber today, Terminal terminal) {
  const std::string path = (std::filesystem::path(request.folder) / "zdarki.txt").string();
  if (!isReadableFile(path)) {
    terminal.err << "zdarki-sheet: " << path << ": no such file\n";
    return 1;
  }
  const DayNumber shown = shownDate(request, today);
  // Every event starts on its first day in the year of the date, so that the calendar
  // shows this year's occasions that have passed as well.
  const DayNumber from = encodeDate(decodeDate(shown).year, 1, 1);
  const OccasionsCalendar calendar = occasionsCalendar(readTextFile(path), from, utcStampNow());
  terminal.out << calendar.text;
  for (const Problem& note : calendar.notes) terminal.err << problemLine(path, note) << "\n";
  return calendar.stumbled ? 1 : 0;
}

int printVcardOccasions(const SheetRequest& request, Terminal terminal) {
  const VcardInput input = readVcardInput(request.vcardFile);
  if (!input.error.empty()) {
    terminal.err << "zdarki-sheet: " << request.vcardFile << ": " << input.error << "\n";
    return 1;
  }
  const VcardOccasions occasions = occasionsFromVcards(input.bytes);
  // The lines go where the sheet reads its occasions from, so they take that file's form.
  const std::string occasionsPath = (std::filesystem::path(request.folder) / "zdarki.txt").string();
  const LinesToAppend appended =
      linesToAppend(occasions.lines, readFileBytes(occasionsPath), occasionsPath, occasions.otherForms);
  terminal.out << appended.bytes;
  for (const auto* messages : {&occasions.passedOver, &occasions.notes, &appended.leftOut}) {
    for (const std::string& message : *messages) {
      terminal.err << request.vcardFile << ": " << visibleControls(message) << "\n";
    }
  }
  for (const std::string& warning : appended.warnings) terminal.err << "zdarki-sheet: " << warning << "\n";
  return occasions.notes.empty() && appended.leftOut.empty() ? 0 : 1;
}

}  // namespace zdarki
