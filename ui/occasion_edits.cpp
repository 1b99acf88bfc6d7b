#include "occasion_edits.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <algorithm>
#include <functional>
#include <optional>

#include "dayview/conversion.h"
#include "dayview/occasions.h"
#include "dayview/occasions_writer.h"
#include "dayview/recurrence.h"
#include "dayview/tables.h"
#include "dayview/text_file.h"
#include "failure_text.h"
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
  return "Plik " + fileName +
         " zmienił się w innym programie: wiersza, który pokazuje lista, już w nim nie ma. "
         "Lista pokaże teraz plik, jaki jest.";
}

// Whether the line gives the row, read on the shown day.
bool givesRow(const std::string& line, DayNumber shown, const OccasionRow& row, int lineNumber) {
  if (lineNumber < 2 || !isOccasionLine(line)) return false;
  try {
    OccasionRow again = rowOfLine(line, shown);
    again.lineNumber = row.lineNumber;
    again.editorLine = row.editorLine;
    return again == row;
  } catch (const ConversionError&) {
    return false;
  }
}

// The row's line as the file holds it now, and where: its own line when that still gives
// the row, otherwise the only line that does (another program moved it); nothing when
// none or more than one does.
struct RowLine {
  std::string text;
  int lineNumber = 0;
};
std::optional<RowLine> lineOfRow(std::string_view fileBytes, DayNumber shown, const OccasionRow& row) {
  if (std::optional<std::string> own = occasionsFileLine(fileBytes, row.lineNumber);
      own && givesRow(*own, shown, row, row.lineNumber)) {
    return RowLine{std::move(*own), row.lineNumber};
  }
  std::optional<RowLine> found;
  TextLineReader lines(fileBytes);
  for (int number = 1; !lines.atEnd(); ++number) {
    const std::string line(lines.readLine());
    if (!givesRow(line, shown, row, number)) continue;
    if (found) return std::nullopt;  // two lines give it: neither is known to be the one shown
    found = RowLine{line, number};
  }
  return found;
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

// The occasions file as it is now, for a command to start from; nothing after telling why
// it cannot be read. A file that is not there reads as empty.
std::optional<OccasionsFileSnapshot> readOrTell(const std::string& fileName) {
  try {
    return readForEdit(fileName);
  } catch (const WriteFailed& failure) {
    tellNotWritten(polishText(failure));
  }
  return std::nullopt;
}

// How an edit under the writers' lock ended.
enum class EditOutcome { Written, NotWritten, LineChanged };

// Applies the edit to the file as it is when the writers' turn comes; tells why when it
// was not written.
EditOutcome editOrTell(const std::string& fileName, const OccasionsEdit& edit) {
  try {
    return editOccasionsFile(fileName, edit) ? EditOutcome::Written : EditOutcome::NotWritten;
  } catch (const WriteFailed& failure) {
    tellNotWritten(polishText(failure));
    return failure.kind() == WriteFailure::ChangedMeanwhile ? EditOutcome::LineChanged
                                                            : EditOutcome::NotWritten;
  } catch (const EditRefused& refusal) {
    tellNotWritten(polishText(refusal, fileName));
    return refusal.kind() == Refusal::LineChanged ? EditOutcome::LineChanged : EditOutcome::NotWritten;
  }
}

// A change of the row's line, applied to the file as it is then: the line found again by
// its text (findLineAgain), `change` making the new content; where it stood goes to `at`.
OccasionsEdit onRowLine(const RowLine& line, const std::string& fileName, int& at,
                        std::function<std::string(std::string_view, int)> change) {
  return [&line, &fileName, &at, change = std::move(change)](const OccasionsFileState& now) {
    at = findLineAgain(now.bytes, line.lineNumber, line.text, fileName);
    return std::optional<std::string>(change(now.bytes, at));
  };
}

std::optional<OccasionEntry> askForEntry(QWidget* parent, OccasionDialog::Purpose purpose,
                                         const OccasionEntry& start, DayNumber shown,
                                         std::string_view fileBytes) {
  OccasionDialog dialog(purpose, start, decodeDate(shown), lineFormOf(fileBytes), parent);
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
  const std::optional<OccasionsFileSnapshot> before = readOrTell(fileName);
  if (!before) return {};
  const auto entry = askForEntry(parent, OccasionDialog::Purpose::Add,
                                 OccasionDialog::startingOn(decodeDate(shown)), shown, before->state.bytes);
  if (!entry) return {};
  // The line joins the file as it is when the writers' turn comes.
  AddedLines added;
  const EditOutcome outcome =
      editOrTell(fileName, [&](const OccasionsFileState& now) -> std::optional<std::string> {
        added = addLines(now, {occasionLine(*entry)}, fileName);
        if (added.added.empty()) return std::nullopt;
        return added.bytes;
      });
  if (outcome == EditOutcome::Written)
    return {true, lastLineNumber(added.bytes), OccasionEdit::Done::Added, occasionLine(*entry)};
  if (!added.refused.empty()) {
    tellNotWritten("Wiersza nie dodano: " + added.refused.front());
  } else if (outcome == EditOutcome::NotWritten && !added.notAgain.empty()) {
    showMessageBox(QMessageBox::Information, QStringLiteral("Zdarki"), "EditNotWritten",
                   qtText("Ten wiersz już jest w pliku " + fileName + "."));
  }
  return {outcome == EditOutcome::LineChanged, 0};
}

OccasionEdit changeOccasion(QWidget* parent, DayNumber shown, const std::string& fileName,
                            const OccasionRow& row) {
  const std::optional<OccasionsFileSnapshot> read = readOrTell(fileName);
  if (!read) return {};
  const std::optional<RowLine> line = lineOfRow(read->state.bytes, shown, row);
  if (!line) {
    tellNotWritten(changedMeanwhile(fileName));
    return {true, 0};  // the sheet must show the file as it is
  }
  const std::optional<OccasionEntry> start = occasionEntryOf(line->text);
  if (!start) {
    tellNotWritten("Wiersz " + std::to_string(line->lineNumber) + " pliku " + fileName +
                   " ma postać, której formularz nie pokaże (na przykład dzień 00): zmień go w edytorze.");
    return {};
  }
  const auto entry = askForEntry(parent, OccasionDialog::Purpose::Change, *start, shown, read->state.bytes);
  if (!entry) return {};
  int at = 0;
  const std::string newLine = occasionLine(*entry);
  switch (editOrTell(fileName, onRowLine(*line, fileName, at, [&](std::string_view bytes, int number) {
                       return replaceLine(bytes, number, newLine, fileName);
                     }))) {
    case EditOutcome::Written:
      return {true, at, OccasionEdit::Done::Changed, newLine};
    case EditOutcome::LineChanged:
      return {true, 0};
    case EditOutcome::NotWritten:
      break;
  }
  return {};
}

OccasionEdit removeOccasions(QWidget* parent, DayNumber shown, const std::string& fileName,
                             std::span<const OccasionRow> rows) {
  if (rows.empty()) return {};
  const std::optional<OccasionsFileSnapshot> read = readOrTell(fileName);
  if (!read) return {};
  std::vector<RowLine> lines;
  for (const OccasionRow& row : rows) {
    std::optional<RowLine> line = lineOfRow(read->state.bytes, shown, row);
    if (!line) {
      tellNotWritten(changedMeanwhile(fileName));
      return {true, 0};
    }
    lines.push_back(std::move(*line));
  }
  std::ranges::sort(lines, {}, &RowLine::lineNumber);
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const RowLine& line : lines) texts.push_back(line.text);
  if (!removalConfirmed(parent, fileName, texts)) return {};
  // Each line is found again in the file as it is when the writers' turn comes, and the
  // lines go from the last up: a removal leaves the numbers of the lines above it as they were.
  const EditOutcome outcome = editOrTell(fileName, [&](const OccasionsFileState& now) {
    std::vector<int> at;
    at.reserve(lines.size());
    for (const RowLine& line : lines)
      at.push_back(findLineAgain(now.bytes, line.lineNumber, line.text, fileName));
    std::ranges::sort(at, std::ranges::greater{});
    std::string bytes = now.bytes;
    for (const int number : at) bytes = removeLine(bytes, number, fileName);
    return std::optional<std::string>(std::move(bytes));
  });
  if (outcome != EditOutcome::Written) return {outcome == EditOutcome::LineChanged, 0};
  const int removed = static_cast<int>(lines.size());
  return {true, 0, OccasionEdit::Done::Removed, removed == 1 ? texts.front() : std::string(), removed};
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
