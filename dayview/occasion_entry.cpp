#include "occasion_entry.h"

#include <algorithm>
#include <cstdio>

#include "conversion.h"
#include "occasions.h"

namespace zdarki {
namespace {

constexpr std::string_view kUrgentMark = "!!!";
// The greatest year of origin the occasions reader takes as written.
constexpr int kLatestYearOfOrigin = 2030;
// Year, month and day with their separators and the blank before the description.
constexpr std::size_t kFieldCharacters = 11;

bool isControlCharacter(char32_t codePoint) { return codePoint < U' ' || codePoint == U'\x7F'; }

bool holdsControlCharacter(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (isControlCharacter(nextCodePoint(text, pos))) return true;
  }
  return false;
}

// The first character of a UTF-8 text that Windows-1250 has no byte for; empty when the
// code page holds them all. A character held goes there and back unchanged.
std::string_view firstCharacterOutsideCp1250(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t length = std::max<std::size_t>(utf8SequenceLength(utf8, pos), 1);
    const std::string_view character = utf8.substr(pos, length);
    if (cp1250ToUtf8(utf8ToCp1250(character)) != character) return character;
    pos += length;
  }
  return {};
}

std::string quoted(std::string_view text) { return "„" + std::string(text) + "”"; }

}  // namespace

std::string occasionLine(const OccasionEntry& entry) {
  char fields[16];
  std::snprintf(fields, sizeof fields, "%04d.%02d.%02d ", entry.year, entry.month, entry.day);
  std::string line = fields;
  line.append(entry.description);
  if (entry.urgent) line.append(" ").append(kUrgentMark);
  return line;
}

std::optional<OccasionEntry> occasionEntryOf(std::string_view line) {
  if (!isOccasionLine(line)) return std::nullopt;
  const OccasionColumns columns = occasionColumns(line);
  OccasionFields fields;
  try {
    fields = readOccasionFields(columns);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
  if (fields.day == 0) return std::nullopt;
  OccasionEntry entry{fields.year, fields.month, fields.day, std::string(columns.description), false};
  if (entry.description.ends_with(kUrgentMark)) {
    entry.urgent = true;
    entry.description.resize(entry.description.size() - kUrgentMark.size());
    if (entry.description.ends_with(' ')) entry.description.pop_back();
  }
  return entry;
}

std::string occasionEntryProblem(const OccasionEntry& entry, FileEncoding encoding, std::string_view fileName) {
  const std::string line = occasionLine(entry);
  if (entry.description.find_first_not_of(' ') == std::string::npos) return "Wpisz opis zdarzenia.";
  if (holdsControlCharacter(entry.description)) {
    return "Opis nie może zawierać tabulatora ani końca wiersza.";
  }
  if (!isOccasionLine(line)) return "Opis musi mieć co najmniej dwa znaki.";
  if (entry.year > kLatestYearOfOrigin) {
    return "Rok " + std::to_string(entry.year) + " jest za późny: program czyta lata do " +
           std::to_string(kLatestYearOfOrigin) + ". Zaznacz „Bez roku” albo wybierz wcześniejszą datę.";
  }
  const std::string_view column = std::string_view(line).substr(utf8Advance(line, 0, kFieldCharacters));
  if (column.find(kUrgentMark) != std::string_view::npos &&
      shownDescription(column).find(kUrgentMark) == std::string_view::npos) {
    return "Opis jest za długi: „!!!” musi się zmieścić w pierwszych " +
           std::to_string(kShownDescriptionCharacters) + " znakach opisu.";
  }
  if (encoding == FileEncoding::Cp1250) {
    if (const std::string_view unheld = firstCharacterOutsideCp1250(line); !unheld.empty()) {
      return "Plik " + std::string(fileName) + " jest zapisany w kodowaniu Windows-1250, które nie ma znaku " +
             quoted(unheld) + ". Zmień opis albo zapisz plik jako UTF-8.";
    }
  }
  return {};
}

}  // namespace zdarki
