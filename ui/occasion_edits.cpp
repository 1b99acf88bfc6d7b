#include "occasion_edits.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <algorithm>
#include <optional>

#include "dayview/conversion.h"
#include "dayview/occasions.h"
#include "dayview/occasions_writer.h"
#include "dayview/recurrence.h"
#include "dayview/tables.h"
#include "dayview/text_file.h"
#include "message_boxes.h"
#include "occasion_dialog.h"
#include "qt_text.h"

namespace zdarki {
namespace {

// "wiersz", "wiersze" or "wierszy" after a number, as Polish counts.
std::string linesWord(int count) {
  const int lastTwo = count % 100;
  const int last = count % 10;
  if (count == 1) return "wiersz";
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "wiersze";
  return "wierszy";
}

std::string daysAway(int days) {
  if (days == 0) return "dziś";
  if (days == 1) return "jutro";
  return "za " + std::to_string(days) + " dni";
}

void tellNotWritten(const std::string& why) {
  showMessageBox(QMessageBox::Warning, QStringLiteral("Zdarki"), "EditNotWritten",
                 qtText("Nic nie zapisano.\r" + why));
}

std::string changedMeanwhile(const std::string& fileName) {
  return "Plik " + fileName + " zmienił się od chwili, gdy lista została wczytana: ten wiersz już nie jest tym, "
         "który pokazuje lista. Lista pokaże teraz plik, jaki jest.";
}

// The line of the row as the file holds it now, or nothing when it no longer gives that
// row (another program changed the file since the sheet was read).
std::optional<std::string> lineOfRow(std::string_view fileBytes, DayNumber shown, const OccasionRow& row) {
  std::optional<std::string> line = occasionsFileLine(fileBytes, row.lineNumber);
  if (!line || row.lineNumber < 2 || !isOccasionLine(*line)) return std::nullopt;
  try {
    OccasionRow again = rowOfLine(*line, shown);
    again.lineNumber = row.lineNumber;
    if (again == row) return line;
  } catch (const ConversionError&) {
  }
  return std::nullopt;
}

// The number of the last line the program reads: where an added line goes.
int lastLineNumber(std::string_view fileBytes) {
  LineReader lines(fileBytes);
  int count = 0;
  while (!lines.atEnd()) {
    lines.readLine();
    ++count;
  }
  return count;
}

// Writes the new content; false after telling why it was not written.
bool writeOrTell(const OccasionsFileSnapshot& read, std::string_view newBytes, const std::string& fileName) {
  try {
    writeEdited(read, newBytes, fileName);
    return true;
  } catch (const WriteFailed& failure) {
    tellNotWritten(failure.what());
  } catch (const EditRefused& refusal) {
    tellNotWritten(refusal.what());
  }
  return false;
}

std::optional<OccasionEntry> askForEntry(QWidget* parent, OccasionDialog::Purpose purpose, const OccasionEntry& start,
                                         DayNumber shown, std::string_view fileBytes) {
  OccasionDialog dialog(purpose, start, decodeDate(shown), lineFormOf(fileBytes).encoding, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.entry();
}

// One question for every line to go, naming how many there are.
bool removalConfirmed(QWidget* parent, const std::string& fileName, const std::vector<std::string>& lines) {
  std::string text = lines.size() == 1 ? "Usunąć z pliku " + fileName + " ten wiersz?\r"
                                       : "Usunąć z pliku " + fileName + " " + std::to_string(lines.size()) +
                                             " " + linesWord(static_cast<int>(lines.size())) + "?\r";
  for (const std::string& line : lines) text += "\r" + line;
  QMessageBox question(QMessageBox::Question, QStringLiteral("Usuń zdarzenie"), qtText(text),
                       QMessageBox::Yes | QMessageBox::No, parent);
  question.setObjectName(QStringLiteral("RemoveQuestion"));
  question.button(QMessageBox::Yes)->setText(QStringLiteral("Usuń"));
  question.button(QMessageBox::No)->setText(QStringLiteral("Anuluj"));
  question.setDefaultButton(QMessageBox::No);
  return question.exec() == QMessageBox::Yes;
}

}  // namespace

OccasionEdit addOccasion(QWidget* parent, DayNumber shown, const std::string& fileName) {
  const FileBytes before = readFile(fileName);
  const auto entry = askForEntry(parent, OccasionDialog::Purpose::Add, OccasionDialog::startingOn(decodeDate(shown)),
                                 shown, before.view());
  if (!entry) return {};
  // Read again after the form: the line joins the file as it is when it is added.
  const OccasionsFileSnapshot read = readForEdit(fileName);
  const AddedLines added = addLines(read.state, {occasionLine(*entry)}, fileName);
  if (!added.refused.empty()) {
    tellNotWritten(added.refused.front());
    return {};
  }
  if (added.added.empty()) {
    showMessageBox(QMessageBox::Information, QStringLiteral("Zdarki"), "EditNotWritten",
                   qtText("Ten wiersz już jest w pliku " + fileName + "."));
    return {};
  }
  if (!writeOrTell(read, added.bytes, fileName)) return {};
  return {true, lastLineNumber(added.bytes), OccasionEdit::Done::Added, occasionLine(*entry)};
}

OccasionEdit changeOccasion(QWidget* parent, DayNumber shown, const std::string& fileName, const OccasionRow& row) {
  const OccasionsFileSnapshot read = readForEdit(fileName);
  const std::optional<std::string> line = lineOfRow(read.state.bytes, shown, row);
  const std::optional<OccasionEntry> start = line ? occasionEntryOf(*line) : std::nullopt;
  if (!line) {
    tellNotWritten(changedMeanwhile(fileName));
    return {true, 0};  // the sheet must show the file as it is
  }
  if (!start) {
    tellNotWritten("Wiersz " + std::to_string(row.lineNumber) + " pliku " + fileName +
                   " ma postać, której formularz nie pokaże (na przykład dzień 00): zmień go w edytorze.");
    return {};
  }
  const auto entry = askForEntry(parent, OccasionDialog::Purpose::Change, *start, shown, read.state.bytes);
  if (!entry) return {};
  try {
    const std::string newBytes = replaceLine(read.state.bytes, row.lineNumber, occasionLine(*entry), fileName);
    if (!writeOrTell(read, newBytes, fileName)) return {true, 0};
  } catch (const EditRefused& refusal) {
    tellNotWritten(refusal.what());
    return {};
  }
  return {true, row.lineNumber, OccasionEdit::Done::Changed, occasionLine(*entry)};
}

OccasionEdit removeOccasions(QWidget* parent, DayNumber shown, const std::string& fileName,
                             std::span<const OccasionRow> rows) {
  if (rows.empty()) return {};
  const OccasionsFileSnapshot read = readForEdit(fileName);
  std::vector<OccasionRow> fromTheEnd(rows.begin(), rows.end());
  // From the last line up: a removal leaves the numbers of the lines above it as they were.
  std::ranges::sort(fromTheEnd, std::ranges::greater{}, &OccasionRow::lineNumber);
  std::vector<std::string> lines;
  for (const OccasionRow& row : fromTheEnd) {
    std::optional<std::string> line = lineOfRow(read.state.bytes, shown, row);
    if (!line) {
      tellNotWritten(changedMeanwhile(fileName));
      return {true, 0};
    }
    lines.push_back(std::move(*line));
  }
  if (!removalConfirmed(parent, fileName, {lines.rbegin(), lines.rend()})) return {};
  try {
    std::string bytes = read.state.bytes;
    for (const OccasionRow& row : fromTheEnd) bytes = removeLine(bytes, row.lineNumber, fileName);
    if (!writeOrTell(read, bytes, fileName)) return {true, 0};
  } catch (const EditRefused& refusal) {
    tellNotWritten(refusal.what());
    return {};
  }
  const int removed = static_cast<int>(lines.size());
  return {true, 0, OccasionEdit::Done::Removed, removed == 1 ? lines.front() : std::string(), removed};
}

std::string editNotice(const OccasionEdit& edit, DayNumber shown, std::optional<int> windowDays) {
  switch (edit.done) {
    case OccasionEdit::Done::Nothing:
      return {};
    case OccasionEdit::Done::Removed:
      return edit.removed == 1
                 ? "Usunięto: " + edit.line
                 : "Usunięto " + std::to_string(edit.removed) + " " + linesWord(edit.removed) + ".";
    default:
      break;
  }
  const std::string what = edit.done == OccasionEdit::Done::Added ? "Dodano: " : "Zmieniono: ";
  std::string where = "poza listą";
  if (windowDays) where += " " + std::to_string(*windowDays) + " dni";
  std::optional<DayNumber> due;
  try {
    due = firstDueDay(readOccasionFields(edit.line), shown);
  } catch (const ConversionError&) {
  }
  if (!due) return what + edit.line + ", " + where;
  const std::chrono::year_month_day date = decodeDate(*due);
  const auto daysLeft = *due - shown;
  return what + std::to_string(numberOf(date.day())) + " " + monthGenitive(date.month()) + " " +
         std::to_string(numberOf(date.year())) + ", " + daysAway(static_cast<int>(daysLeft)) + ", " + where;
}

}  // namespace zdarki
