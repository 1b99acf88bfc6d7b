#include "name_forms.h"

#include <algorithm>
#include <array>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

// Each upper-case accented letter of Windows-1250 (UTF-8 here) and its plain letter.
constexpr std::array<std::pair<const char*, char>, 40> kPlainLetters = {{
    {"Ą", 'a'}, {"Ă", 'a'}, {"Á", 'a'}, {"Â", 'a'}, {"Ä", 'a'}, {"Ć", 'c'}, {"Č", 'c'}, {"Ç", 'c'},
    {"Ď", 'd'}, {"Đ", 'd'}, {"Ę", 'e'}, {"É", 'e'}, {"Ë", 'e'}, {"Ě", 'e'}, {"Í", 'i'}, {"Î", 'i'},
    {"Ł", 'l'}, {"Ľ", 'l'}, {"Ĺ", 'l'}, {"Ń", 'n'}, {"Ň", 'n'}, {"Ó", 'o'}, {"Ô", 'o'}, {"Ö", 'o'},
    {"Ő", 'o'}, {"Ŕ", 'r'}, {"Ř", 'r'}, {"Ś", 's'}, {"Š", 's'}, {"Ş", 's'}, {"Ť", 't'}, {"Ţ", 't'},
    {"Ú", 'u'}, {"Ů", 'u'}, {"Ü", 'u'}, {"Ű", 'u'}, {"Ý", 'y'}, {"Ź", 'z'}, {"Ż", 'z'}, {"Ž", 'z'},
}};

std::array<char, 256> makeFoldTable() {
  std::array<char, 256> table{};
  for (int code = 0; code < 256; ++code) table[static_cast<std::size_t>(code)] = static_cast<char>(code);
  for (char ch = 'A'; ch <= 'Z'; ++ch) table[static_cast<unsigned char>(ch)] = static_cast<char>(ch - 'A' + 'a');
  for (const auto& [accented, plain] : kPlainLetters) {
    table[static_cast<unsigned char>(utf8ToCp1250(accented).front())] = plain;
  }
  return table;
}

// Lower case, diacritics kept: the rules tell "ła" (Bogumiła -> Bogumiły) from "la"
// (Aniela -> Anieli). Derived from the program's own upper-casing of the code page.
std::string lowerCase(std::string_view cp1250) {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> lower{};
    for (int code = 255; code >= 0; --code) lower[static_cast<std::size_t>(code)] = static_cast<char>(code);
    for (int code = 255; code >= 0; --code) {
      const std::string upper = upperCaseCp1250(std::string(1, static_cast<char>(code)));
      if (static_cast<unsigned char>(upper[0]) != code) lower[static_cast<unsigned char>(upper[0])] = static_cast<char>(code);
    }
    return lower;
  }();
  std::string out(cp1250);
  for (char& ch : out) ch = table[static_cast<unsigned char>(ch)];
  return out;
}

// The rules are written in UTF-8 here and compared in Windows-1250.
bool endsWith(std::string_view name, const char* endingUtf8) {
  const std::string ending = utf8ToCp1250(endingUtf8);
  return name.size() >= ending.size() && name.substr(name.size() - ending.size()) == ending;
}

bool isVowel(char ch) { return utf8ToCp1250("aeiouyąęó").find(ch) != std::string::npos; }

// `name` without its last `drop` letters, then `endingUtf8`.
std::string replacedEnding(std::string_view name, std::size_t drop, const char* endingUtf8) {
  return std::string(name.substr(0, name.size() - drop)) + utf8ToCp1250(endingUtf8);
}

// Whether the letter before the last `ending` letters is a vowel.
bool afterVowel(std::string_view name, std::size_t ending) {
  return name.size() > ending && isVowel(name[name.size() - ending - 1]);
}

void addFeminineGenitive(std::string_view name, std::vector<std::string>& out) {
  // -ia, -ea, -ka, -ga, -la: the a becomes i (Maria, Monika, Aniela); none of them ends in -ja.
  if (endsWith(name, "ia") || endsWith(name, "ea") || endsWith(name, "ka") || endsWith(name, "ga") ||
      endsWith(name, "la"))
    out.push_back(replacedEnding(name, 1, "i"));
  else if (endsWith(name, "ja")) out.push_back(replacedEnding(name, 2, afterVowel(name, 2) ? "i" : "ji"));
  else out.push_back(replacedEnding(name, 1, "y"));
}

void addConsonantGenitive(std::string_view name, std::vector<std::string>& out) {
  out.push_back(std::string(name) + "a");
  // The fleeting e of the last syllable drops out before the ending.
  if (endsWith(name, "ek")) out.push_back(replacedEnding(name, 2, "ka"));
  if (endsWith(name, "eł")) out.push_back(replacedEnding(name, 2, "ła"));
  if (endsWith(name, "er")) out.push_back(replacedEnding(name, 2, "ra"));
  if (endsWith(name, "niec")) out.push_back(replacedEnding(name, 4, "ńca"));
  else if (endsWith(name, "ec")) out.push_back(replacedEnding(name, 2, "ca"));
}

// The rules above, for one reading of the name (lower case, Polish letters as read).
void addGenitives(const std::string& name, std::vector<std::string>& out) {
  out.push_back(name);
  switch (name.back()) {
    case 'a': addFeminineGenitive(name, out); break;
    case 'y': out.push_back(replacedEnding(name, 1, "ego")); break;
    case 'i': out.push_back(name + "ego"); break;
    case 'o':
      out.push_back(replacedEnding(name, 1, "a"));
      out.push_back(name + "na");
      break;
    case 'e':
    case 'u': break;  // no rule (Beatrycze): the name itself only
    default:
      if (!isVowel(name.back())) addConsonantGenitive(name, out);
  }
}

// The name as typed, and the reading with ł where the ending's plain l may stand for it:
// the rules tell -ła from -la and drop the e of -eł, which a keyboard without Polish
// letters cannot show.
std::vector<std::string> readingsOf(const std::string& name) {
  std::vector<std::string> readings{name};
  if (endsWith(name, "la")) readings.push_back(replacedEnding(name, 2, "ła"));
  if (endsWith(name, "el")) readings.push_back(replacedEnding(name, 1, "ł"));
  return readings;
}

}  // namespace

std::string foldName(std::string_view cp1250) {
  static const std::array<char, 256> table = makeFoldTable();
  std::string folded = upperCaseCp1250(cp1250);
  for (char& ch : folded) ch = table[static_cast<unsigned char>(ch)];
  return folded;
}

std::vector<std::string> genitiveCandidates(std::string_view cp1250) {
  const std::string name = lowerCase(cp1250);
  if (name.empty()) return {};
  std::vector<std::string> out;
  for (const std::string& reading : readingsOf(name)) addGenitives(reading, out);
  std::vector<std::string> unique;
  for (const std::string& form : out) {
    std::string folded = foldName(form);
    if (std::find(unique.begin(), unique.end(), folded) == unique.end()) unique.push_back(std::move(folded));
  }
  return unique;
}

}  // namespace zdarki
