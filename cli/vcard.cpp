#include "vcard.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>

#include "dayview/date.h"
#include "dayview/encoding.h"

namespace zdarki {
namespace {

constexpr int kLeapYear = 2000;  // a date without a year may be 29 February

std::string upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char ch) { return std::toupper(ch); });
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) { return upper(a) == upper(b); }

// Lines as written, whatever ends them: CR LF, LF or CR.
std::vector<std::string_view> physicalLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\r\n");
    lines.push_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    const std::size_t next = bytes.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    bytes.remove_prefix(next);
  }
  return lines;
}

// Where the value starts: the first colon outside a quoted parameter value.
std::size_t valueColon(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

bool isQuotedPrintableLine(std::string_view line) {
  return upper(line.substr(0, valueColon(line))).find("QUOTED-PRINTABLE") != std::string::npos;
}

// Content lines: a line starting with a blank or a tab continues the one before (3.0,
// 4.0); a quoted-printable value ending in "=" goes on in the next line (2.1).
std::vector<std::string> contentLines(std::string_view bytes) {
  std::vector<std::string> lines;
  bool softBreak = false;
  for (const std::string_view line : physicalLines(bytes)) {
    if (softBreak) {
      lines.back() += line;
    } else if (!lines.empty() && !line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      lines.back() += line.substr(1);
    } else {
      lines.emplace_back(line);
    }
    softBreak = !lines.empty() && !lines.back().empty() && lines.back().back() == '=' &&
                isQuotedPrintableLine(lines.back());
    if (softBreak) lines.back().pop_back();
  }
  return lines;
}

struct Parameter {
  std::string name;  // upper case; empty for a 2.1 bare type such as "QUOTED-PRINTABLE"
  std::string value;
};

struct Property {
  std::string name;  // upper case, without its group
  std::vector<Parameter> parameters;
  std::string value;  // as written

  std::optional<std::string> parameter(std::string_view wanted) const {
    for (const Parameter& p : parameters) {
      if (p.name == wanted) return p.value;
    }
    return std::nullopt;
  }
  bool hasBareParameter(std::string_view wanted) const {
    return std::any_of(parameters.begin(), parameters.end(), [&](const Parameter& p) {
      return p.name.empty() && equalsIgnoringCase(p.value, wanted);
    });
  }
};

// Splits at `separator` outside double quotes.
std::vector<std::string_view> splitOutsideQuotes(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '"') quoted = !quoted;
    if (i == text.size() || (text[i] == separator && !quoted)) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string_view unquoted(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

std::optional<Property> parseProperty(std::string_view line) {
  const std::size_t colon = valueColon(line);
  if (colon == std::string_view::npos) return std::nullopt;
  const auto head = splitOutsideQuotes(line.substr(0, colon), ';');
  Property property;
  std::string_view name = head.front();
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
  property.name = upper(name);
  for (std::size_t i = 1; i < head.size(); ++i) {
    const std::size_t equals = head[i].find('=');
    if (equals == std::string_view::npos) {
      property.parameters.push_back({"", std::string(head[i])});
    } else {
      property.parameters.push_back(
          {upper(head[i].substr(0, equals)), std::string(unquoted(head[i].substr(equals + 1)))});
    }
  }
  property.value = line.substr(colon + 1);
  return property;
}

int hexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

std::string quotedPrintableDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Bytes in a named character set as UTF-8; nothing when the system does not know the set
// or the bytes are not in it.
std::optional<std::string> convertedToUtf8(std::string_view bytes, const std::string& charset) {
  const iconv_t converter = iconv_open("UTF-8", charset.c_str());
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open reports a failure so.
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(bytes), out(bytes.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// The value's text as UTF-8. A value without a character set that is not UTF-8 comes
// from an old phone; Windows-1250 is the Polish phones' set.
std::string decodedValue(const Property& property) {
  const bool quotedPrintable =
      property.hasBareParameter("QUOTED-PRINTABLE") ||
      equalsIgnoringCase(property.parameter("ENCODING").value_or(""), "QUOTED-PRINTABLE");
  const std::string bytes = quotedPrintable ? quotedPrintableDecoded(property.value) : property.value;
  const std::string charset = upper(property.parameter("CHARSET").value_or("UTF-8"));
  if (charset != "UTF-8") {
    if (auto converted = convertedToUtf8(bytes, charset)) return *converted;
  }
  return firstMalformedUtf8(bytes) == std::string_view::npos ? bytes : cp1250ToUtf8(bytes);
}

// The text escapes of 3.0 and 4.0; a line break becomes a blank, since an occasion is one line.
std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' || next == 'N' ? ' ' : next;
  }
  return out;
}

// Blanks for control characters and runs of blanks, none at either end.
std::string oneLine(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const bool blank = static_cast<unsigned char>(ch) <= 32 || ch == 127;
    if (!blank) {
      out += ch;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The structured name N (family;given;additional;prefixes;suffixes) as "given additional family".
std::string structuredName(const std::string& decoded) {
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = 0; i <= decoded.size(); ++i) {
    if (i < decoded.size() && decoded[i] == '\\' && i + 1 < decoded.size()) {
      part += decoded.substr(i, 2);
      ++i;
    } else if (i == decoded.size() || decoded[i] == ';') {
      parts.push_back(oneLine(unescaped(part)));
      part.clear();
    } else {
      part += decoded[i];
    }
  }
  parts.resize(3);
  return oneLine(parts[1] + " " + parts[2] + " " + parts[0]);
}

struct OccasionDate {
  int year = 0;  // 0: written without a year
  int month = 0, day = 0;
};

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

int number(std::string_view digits) { return std::stoi(std::string(digits)); }

// "1985-04-17", "19850417", "--04-17", "--0417", each maybe followed by a time.
std::optional<OccasionDate> dateOf(std::string_view text) {
  text = text.substr(0, text.find('T'));
  const bool withoutYear = text.substr(0, 2) == "--";
  if (withoutYear) text.remove_prefix(2);
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char ch) { return ch != '-'; });
  if (digits.size() != (withoutYear ? 4u : 8u) || !allDigits(digits)) return std::nullopt;
  OccasionDate date;
  std::string_view monthAndDay = digits;
  if (!withoutYear) {
    date.year = number(monthAndDay.substr(0, 4));
    monthAndDay.remove_prefix(4);
  }
  date.month = number(monthAndDay.substr(0, 2));
  date.day = number(monthAndDay.substr(2, 2));
  if (!isValidDate(date.year == 0 ? kLeapYear : date.year, date.month, date.day)) return std::nullopt;
  return date;
}

std::string occasionLine(const OccasionDate& date, const std::string& description) {
  char fields[16];
  std::snprintf(fields, sizeof fields, "%04d.%02d.%02d ", date.year, date.month, date.day);
  return fields + description;
}

const char* descriptionPrefix(const std::string& propertyName) {
  if (propertyName == "BDAY") return "Urodziny: ";
  if (propertyName == "ANNIVERSARY" || propertyName == "X-ANNIVERSARY" ||
      propertyName == "X-EVOLUTION-ANNIVERSARY") {
    return "Rocznica ślubu: ";
  }
  return nullptr;
}

class Reader {
 public:
  VcardOccasions result;

  void note(const std::string& name, const std::string& property, const std::string& what) {
    std::string text = name.empty() ? "a contact without a name" : name;
    text.append(": ").append(property).append(" ").append(what);
    result.notes.push_back(std::move(text));
  }

  void contact(const std::vector<Property>& properties) {
    std::string name;
    for (const char* wanted : {"FN", "N", "ORG"}) {
      for (const Property& p : properties) {
        if (name.empty() && p.name == wanted) {
          name = p.name == "FN" ? oneLine(unescaped(decodedValue(p))) : structuredName(decodedValue(p));
        }
      }
    }
    std::vector<std::string> lines;
    for (const Property& p : properties) {
      const char* prefix = descriptionPrefix(p.name);
      if (prefix == nullptr) continue;
      const std::string written = oneLine(decodedValue(p));
      std::optional<OccasionDate> date = dateOf(written);
      if (!date || equalsIgnoringCase(p.parameter("VALUE").value_or("date"), "text")) {
        note(name, p.name, "'" + written + "' is no date with a month and a day");
        continue;
      }
      // Apple's address book writes a date without a year as one in the year it names.
      if (const auto omitted = p.parameter("X-APPLE-OMIT-YEAR");
          omitted && *omitted == std::to_string(date->year)) {
        date->year = 0;
      }
      if (name.empty()) {
        note(name, p.name, written + " has nobody to name in the line");
        continue;
      }
      const std::string line = occasionLine(*date, std::string(prefix).append(name));
      if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    result.lines.insert(result.lines.end(), lines.begin(), lines.end());
  }
};

}  // namespace

VcardOccasions occasionsFromVcards(std::string_view vcfBytes) {
  Reader reader;
  std::vector<Property> properties;
  int depth = 0;  // a 2.1 card may hold another (AGENT); only the outer card's own lines count
  for (const std::string& line : contentLines(vcfBytes)) {
    const std::optional<Property> property = parseProperty(line);
    if (!property) continue;
    const bool begins = property->name == "BEGIN" && equalsIgnoringCase(oneLine(property->value), "VCARD");
    const bool ends = property->name == "END" && equalsIgnoringCase(oneLine(property->value), "VCARD");
    if (begins && ++depth == 1) properties.clear();
    if (ends && depth > 0 && --depth == 0) reader.contact(properties);
    if (depth == 1 && !begins) properties.push_back(*property);
  }
  return reader.result;
}

}  // namespace zdarki
