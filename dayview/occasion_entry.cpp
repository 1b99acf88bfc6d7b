/*
 * Converts between the add-occasion form's entry and an occasion line, and tells in the form's
 * Polish words why an entry cannot be written. occasionLine writes the fixed-column date fields,
 * the description and an optional " !!!". occasionEntryOf reads such a line back and splits off a
 * trailing mark. occasionEntryProblem runs its checks in order and returns the first message. The
 * checks are a blank description, the line checker's first problem, control characters, characters
 * Windows-1250 lacks, and the file's line form.
 */
#include "occasion_entry.h"

#include <cstdio>
#include <vector>

#include "conversion.h"
#include "occasion_check.h"
#include "occasions.h"
#include "occasions_writer.h"

namespace zdarki {
namespace {

constexpr std::string_view kUrgentMark = "!!!";
// The greatest year of origin the occasions reader takes as written.
constexpr int kLatestYearOfOrigin = 2030;

// Wraps the text in Polish opening and closing quotation marks.
std::string quoted(std::string_view text) { return "„" + std::string(text) + "”"; }

// A problem the occasions checker finds in the line, told in the form's terms: the form
// makes every field but the year and the description right by itself.
std::string problemInFormTerms(const LineProblem& problem, const OccasionEntry& entry) {
  if (problem.field == "year") {
    return "Rok " + std::to_string(entry.year) + " jest za późny: program czyta lata do " +
           std::to_string(kLatestYearOfOrigin) + ". Zaznacz „Bez roku” albo wybierz wcześniejszą datę.";
  }
  if (problem.field == "description") {
    return "Opis jest za długi: „!!!” musi się zmieścić w pierwszych " +
           std::to_string(kShownDescriptionCharacters) + " znakach opisu.";
  }
  // A problem for the whole line means it was too short. The date fields take 11 characters, so
  // the checker's minimum of 13 leaves two for the description.
  if (problem.field.empty()) return "Opis musi mieć co najmniej dwa znaki.";
  // Month and day problems end up here, told in the checker's own words.
  return "Program nie odczyta tego wiersza: " + problem.message + ".";
}

}  // namespace

std::string occasionLine(const OccasionEntry& entry) {
  char fields[16];
  // Zero padding keeps every field in its column: year 5, month 3, day 7 gives "0005.03.07 ".
  std::snprintf(fields, sizeof fields, "%04d.%02d.%02d ", entry.year, entry.month, entry.day);
  std::string line = fields;
  line.append(entry.description);
  // occasionEntryOf strips this blank again, so reading the line back gives the same description.
  if (entry.urgent) line.append(" ").append(kUrgentMark);
  return line;
}

std::optional<OccasionEntry> occasionEntryOf(std::string_view line) {
  if (!isOccasionLine(line)) return std::nullopt;
  const OccasionColumns columns = occasionColumns(line);
  const FieldsOfLine read = fieldsOfLine(columns, 0);
  if (read.error) return std::nullopt;
  const OccasionFields& fields = read.fields;
  // A line with day 0 gives no entry.
  if (fields.day == 0) return std::nullopt;
  OccasionEntry entry{fields.year, fields.month, fields.day, std::string(columns.description), false};
  // The mark counts only at the very end of the description.
  if (entry.description.ends_with(kUrgentMark)) {
    entry.urgent = true;
    entry.description.resize(entry.description.size() - kUrgentMark.size());
    if (entry.description.ends_with(' ')) entry.description.pop_back();
  }
  return entry;
}

std::string occasionEntryProblem(const OccasionEntry& entry, const LineForm& form,
                                 std::string_view fileName) {
  // An empty description, or one of blanks only, is refused before any line is built.
  if (entry.description.find_first_not_of(' ') == std::string::npos) return "Wpisz opis zdarzenia.";
  const std::string line = occasionLine(entry);
  const std::vector<LineProblem> problems = occasionLineProblems(line);
  // Only the first problem is shown. Any other one appears once this one is dealt with.
  if (!problems.empty()) return problemInFormTerms(problems.front(), entry);
  try {
    checkLineToWrite(line);
  } catch (const EditRefused&) {
    return "Opis nie może zawierać znaków sterujących, takich jak koniec wiersza.";
  }
  if (form.encoding == FileEncoding::Cp1250) {
    if (const std::string_view unheld = firstCharacterOutsideCp1250(line); !unheld.empty()) {
      return "Plik " + std::string(fileName) +
             " jest zapisany w kodowaniu Windows-1250, które nie ma znaku " + quoted(unheld) +
             ". Zmień opis albo zapisz plik jako UTF-8.";
    }
  }
  try {
    lineInForm(line, form, std::string(fileName));
  } catch (const EditRefused&) {  // the file looks like ISO-8859-2, where the line's letters read otherwise
    return "Plik " + std::string(fileName) +
           " wygląda na zapisany w kodowaniu ISO-8859-2, w którym litery tego wiersza czytałyby się jako "
           "inne. Zapisz plik jako UTF-8.";
  }
  // An empty text means the entry can be written.
  return {};
}

}  // namespace zdarki
