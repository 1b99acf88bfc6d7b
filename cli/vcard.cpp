#include "vcard.h"

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "dayview/date.h"
#include "dayview/occasion_entry.h"
#include "dayview/encoding.h"

namespace zdarki {
namespace {


char upperAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

std::string upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), upperAscii);
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

// The names of the properties of vCard 2.1, 3.0 and 4.0. A quoted-printable value that ends
// in "=" goes on in the next line unless that line starts one of these (or an extension,
// "X-..."): a value cut short must not swallow the next property, say the next BDAY.
constexpr std::array kPropertyNames{
    "ADR",     "AGENT",        "ANNIVERSARY", "BDAY",        "BEGIN", "CALADRURI", "CALURI", "CATEGORIES",
    "CLASS",   "CLIENTPIDMAP", "EMAIL",       "END",         "FBURL", "FN",        "GENDER", "GEO",
    "IMPP",    "KEY",          "KIND",        "LABEL",       "LANG",  "LOGO",      "MAILER", "MEMBER",
    "N",       "NAME",         "NICKNAME",    "NOTE",        "ORG",   "PHOTO",     "PRODID", "PROFILE",
    "RELATED", "REV",          "ROLE",        "SORT-STRING", "SOUND", "SOURCE",    "TEL",    "TITLE",
    "TZ",      "UID",          "URL",         "VERSION",     "XML"};

bool isNameCharacter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-';
}

// Splits physical lines into content lines in one pass: a line starting with a blank or a
// tab continues the one before (3.0, 4.0); a quoted-printable value ending in "=" goes on
// in the next line (2.1). The colon that starts the value is searched for once, from where
// the last search stopped, and the parameters are read for QUOTED-PRINTABLE once it is
// found; so no byte is looked at again however long the line grows.
class ContentLineSplitter {
 public:
  using Sink = std::function<void(std::string_view)>;
  ContentLineSplitter(Sink sink, VcardReadingWork* work) : sink_(std::move(sink)), work_(work) {}

  void read(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      std::size_t end = pos;
      while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
      count(end - pos + 1);
      physicalLine(bytes.substr(pos, end - pos));
      pos = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    finishLine();
  }

 private:
  void physicalLine(std::string_view line) {
    if (softBreak_ && !startsProperty(line)) {
      line_.pop_back();  // the "=" of the soft line break
      append(line);
    } else if (open_ && !line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      append(line.substr(1));
    } else {
      finishLine();
      if (line.empty()) return;
      open_ = true;
      append(line);
    }
  }

  // Whether a line starts a property: a name (with a group maybe) of the vCard
  // properties, then ";" or ":".
  bool startsProperty(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size() && (isNameCharacter(line[end]) || line[end] == '.')) ++end;
    count(end + 1);
    if (end == line.size() || (line[end] != ':' && line[end] != ';')) return false;
    std::string_view name = line.substr(0, end);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    if (name.size() > 2 && equalsIgnoringCase(name.substr(0, 2), "X-")) return true;
    return std::any_of(kPropertyNames.begin(), kPropertyNames.end(),
                       [&](const char* known) { return equalsIgnoringCase(name, known); });
  }

  void append(std::string_view text) {
    line_ += text;
    count(text.size());
    if (colon_ == std::string::npos) findColon();
    softBreak_ = quotedPrintable_ && line_.size() > colon_ + 1 && line_.back() == '=';
  }

  // Where the value starts: the first colon outside a quoted parameter value.
  void findColon() {
    for (; scanned_ < line_.size(); ++scanned_) {
      if (line_[scanned_] == '"') quoted_ = !quoted_;
      if (line_[scanned_] == ':' && !quoted_) {
        colon_ = scanned_;
        count(colon_);  // the parameters, read once for QUOTED-PRINTABLE
        quotedPrintable_ =
            upper(std::string_view(line_).substr(0, colon_)).find("QUOTED-PRINTABLE") != std::string::npos;
        return;
      }
      count(1);
    }
  }

  void finishLine() {
    if (!open_) return;
    sink_(line_);
    line_.clear();
    open_ = softBreak_ = quoted_ = quotedPrintable_ = false;
    colon_ = std::string::npos;
    scanned_ = 0;
  }

  void count(std::size_t bytes) {
    if (work_ != nullptr) work_->bytesVisited += bytes;
  }

  Sink sink_;
  VcardReadingWork* work_;
  std::string line_;  // the content line so far
  bool open_ = false;
  std::size_t colon_ = std::string::npos;
  std::size_t scanned_ = 0;  // bytes of line_ searched for the colon
  bool quoted_ = false;      // inside a quoted parameter value at scanned_
  bool quotedPrintable_ = false;
  bool softBreak_ = false;  // line_ is a quoted-printable value ending in "="
};

struct Parameter {
  std::string name;  // upper case; empty for a 2.1 bare type such as "QUOTED-PRINTABLE"
  std::string value;
};

struct Property {
  std::string group;  // upper case: "ITEM1" of "item1.X-ABDATE"; empty without one
  std::string name;   // upper case, without its group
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

std::size_t valueColon(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

std::optional<Property> parseProperty(std::string_view line) {
  const std::size_t colon = valueColon(line);
  if (colon == std::string_view::npos) return std::nullopt;
  const auto head = splitOutsideQuotes(line.substr(0, colon), ';');
  Property property;
  std::string_view name = head.front();
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    property.group = upper(name.substr(0, dot));
    name.remove_prefix(dot + 1);
  }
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

// Text decoded as far as it is valid, and what stopped it; no fault when it is whole.
struct Decoded {
  std::string text;
  std::string fault;
};

Decoded quotedPrintableDecoded(std::string_view text) {
  Decoded out;
  out.text.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '=') {
      out.text += text[i];
    } else if (i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out.text += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out.fault = i + 1 == text.size()
                      ? "ends in '=' with no line to go on in"
                      : "has malformed quoted-printable '" + std::string(text.substr(i, 3)) + "'";
      break;
    }
  }
  return out;
}

// Bytes in a named character set as UTF-8, as far as they are in it; nothing when the
// system does not know the set.
std::optional<Decoded> convertedToUtf8(std::string_view bytes, const std::string& charset) {
  const iconv_t converter = iconv_open("UTF-8", charset.c_str());
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open reports a failure so.
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(bytes);
  std::string out(bytes.size() * 2 + 16, '\0');
  char* inPtr = in.data();
  std::size_t inLeft = in.size(), written = 0;
  Decoded result;
  while (inLeft > 0) {
    char* outPtr = out.data() + written;
    std::size_t outLeft = out.size() - written;
    const std::size_t converted = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    written = out.size() - outLeft;
    if (converted != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    result.fault = "is not " + charset + " to its end";
    break;
  }
  iconv_close(converter);
  out.resize(written);
  result.text = std::move(out);
  return result;
}

bool holdsMultiByteSequence(std::string_view utf8) {
  return std::any_of(utf8.begin(), utf8.end(), [](char ch) { return static_cast<unsigned char>(ch) > 127; });
}

// UTF-8 bytes as far as they are UTF-8.
Decoded utf8AsFarAsValid(std::string bytes) {
  const std::size_t malformed = firstMalformedUtf8(bytes);
  if (malformed == std::string::npos) return {std::move(bytes), ""};
  char fault[64];
  std::snprintf(fault, sizeof fault, "is not UTF-8 from byte %02X on",
                static_cast<unsigned>(static_cast<unsigned char>(bytes[malformed])));
  bytes.resize(malformed);
  return {std::move(bytes), fault};
}

// Bytes without a character set that works for them: UTF-8 when they are, or when their
// UTF-8 characters break off (a character cut short): then as far as they are UTF-8.
// Otherwise they come from an old phone; Windows-1250 is the Polish phones' set.
Decoded utf8OrCp1250(std::string bytes) {
  const std::size_t malformed = firstMalformedUtf8(bytes);
  if (malformed != std::string::npos &&
      !holdsMultiByteSequence(std::string_view(bytes).substr(0, malformed))) {
    return {cp1250ToUtf8(bytes), ""};
  }
  return utf8AsFarAsValid(std::move(bytes));
}

// The value's text as UTF-8, decoded as far as it is valid.
Decoded decodedValue(const Property& property) {
  const bool quotedPrintable =
      property.hasBareParameter("QUOTED-PRINTABLE") ||
      equalsIgnoringCase(property.parameter("ENCODING").value_or(""), "QUOTED-PRINTABLE");
  Decoded bytes = quotedPrintable ? quotedPrintableDecoded(property.value) : Decoded{property.value, ""};
  const std::optional<std::string> declared = property.parameter("CHARSET");
  const std::string charset = upper(declared.value_or("UTF-8"));
  if (charset != "UTF-8") {
    if (auto converted = convertedToUtf8(bytes.text, charset); converted && converted->fault.empty()) {
      return {std::move(converted->text), bytes.fault};
    }
  }
  // A value said to be UTF-8 is never read in another set.
  Decoded text = declared && charset == "UTF-8" ? utf8AsFarAsValid(std::move(bytes.text))
                                                : utf8OrCp1250(std::move(bytes.text));
  if (!bytes.fault.empty()) text.fault = bytes.fault;  // the first fault is the one to mend
  return text;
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

// The components of a structured value (N, ORG, X-ANDROID-CUSTOM), split at ";" not
// escaped by a backslash, each unescaped and made one line.
std::vector<std::string> components(std::string_view decoded) {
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
  return parts;
}

// The structured name N (family;given;additional;prefixes;suffixes) as "given additional family".
std::string structuredName(std::string_view decoded) {
  std::vector<std::string> parts = components(decoded);
  parts.resize(3);
  return oneLine(parts[1] + " " + parts[2] + " " + parts[0]);
}

// ORG (organisation;unit;unit...) in its own order.
std::string organisationName(std::string_view decoded) {
  std::string name;
  for (const std::string& part : components(decoded)) name.append(part).append(" ");
  return oneLine(name);
}

struct OccasionDate {
  int year = 0;  // 0: written without a year
  int month = 0, day = 0;
};

// A date read, or why it is none.
struct DateReading {
  std::optional<OccasionDate> date;
  std::string fault;
};

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

int number(std::string_view digits) { return std::stoi(std::string(digits)); }

constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

// Why a year, month and day of the right digits form no day of the calendar.
std::string whyNoDay(const OccasionDate& date) {
  if (date.month < 1 || date.month > 12) return "there is no month " + std::to_string(date.month);
  if (date.day < 1) return "there is no day 0";
  const std::string month = kMonthNames.at(static_cast<std::size_t>(date.month - 1));
  if (date.month == 2 && date.day == 29) return std::to_string(date.year) + " has no 29 February";
  return month + " has no day " + std::to_string(date.day);
}

// "1985-04-17", "19850417", "--04-17", "--0417", each maybe followed by a time.
DateReading dateOf(std::string_view written) {
  std::string_view text = written.substr(0, written.find('T'));
  const bool withoutYear = text.substr(0, 2) == "--";
  if (withoutYear) text.remove_prefix(2);
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char ch) { return ch != '-'; });
  if (digits.size() != (withoutYear ? 4U : 8U) || !allDigits(digits)) {
    return {std::nullopt, "'" + std::string(written) + "' is no date with a month and a day"};
  }
  OccasionDate date;
  std::string_view monthAndDay = digits;
  if (!withoutYear) {
    date.year = number(monthAndDay.substr(0, 4));
    monthAndDay.remove_prefix(4);
  }
  date.month = number(monthAndDay.substr(0, 2));
  date.day = number(monthAndDay.substr(2, 2));
  if (!isValidDate((date.year == 0 ? kLeapYear : asYear(date.year)) / asMonth(date.month) /
                   asDay(date.day))) {
    return {std::nullopt, "'" + std::string(written) + "': " + whyNoDay(date)};
  }
  return {date, ""};
}

// Apple's address book writes a date without a year as one in the year that
// X-APPLE-OMIT-YEAR names; 1604 is the year it (and tools that copy it) write for "no year",
// also when the parameter was lost on the way: nobody in an address book was born then.
constexpr int kAppleYearOfNoYear = 1604;

bool isYearOfNoYear(int year, const std::optional<std::string>& omittedYear) {
  return year == kAppleYearOfNoYear || (omittedYear && *omittedYear == std::to_string(year));
}

std::string occasionLine(const OccasionDate& date, const std::string& description) {
  return occasionLine(OccasionEntry{date.year, date.month, date.day, description, false});
}

enum class OccasionKind { Birthday, Anniversary };

// The properties that hold an anniversary alone: of vCard 4.0, Evolution, Outlook, KDE.
constexpr std::array<std::string_view, 5> kAnniversaryProperties{
    "ANNIVERSARY", "X-ANNIVERSARY", "X-EVOLUTION-ANNIVERSARY", "X-MS-ANNIVERSARY",
    "X-KADDRESSBOOK-X-ANNIVERSARY"};

const char* descriptionPrefix(OccasionKind kind) {
  return kind == OccasionKind::Birthday ? "Urodziny: " : "Rocznica ślubu: ";
}

// A property that gives an occasion: its kind and the text of its date.
struct OccasionSource {
  OccasionKind kind;
  std::string date;
};

constexpr std::string_view kAppleAnniversaryLabel = "_$!<Anniversary>!$_";
constexpr std::string_view kAndroidEvent = "vnd.android.cursor.item/contact_event";

// Apple's own labels "_$!<Other>!$_" as "Other"; a label the user typed as typed.
std::string appleLabelShown(const std::string& label) {
  if (label.starts_with("_$!<") && label.ends_with(">!$_")) return label.substr(4, label.size() - 8);
  return label;
}

class Reader {
 public:
  VcardOccasions result;

  void note(const std::string& name, const Property& property, const std::string& what) {
    std::string text = name.empty() ? "a contact without a name" : name;
    text.append(": ").append(property.name).append(" ").append(what);
    result.notes.push_back(std::move(text));
  }

  void passOver(const std::string& name, const std::string& property, const std::string& what) {
    result.passedOver.push_back(name + ": " + property + " " + what +
                                " passed over: only anniversaries and "
                                "birthdays are occasions");
  }

  void fileNote(std::string text) { result.notes.push_back(std::move(text)); }

  // A card's properties; the name of the contact, for a note about the card as a whole.
  std::string contact(const std::vector<Property>& properties) {
    const std::vector<std::string> names = namesOf(properties);
    std::string name = names.empty() ? "" : names.front();
    // Looked up in maps, so that a card of many dates takes time linear in its size.
    cardLines_.clear();
    appleLabels_.clear();
    for (const Property& p : properties) {
      if (p.name == "X-ABLABEL" && !p.group.empty()) appleLabels_.emplace(p.group, &p);
    }
    for (const Property& p : properties) {
      std::optional<OccasionSource> source = occasionSource(p, name);
      if (!source) continue;
      std::optional<OccasionDate> date = readDate(*source, p, name);
      if (!date) continue;
      if (name.empty()) {
        note(name, p, source->date + " has nobody to name in the line");
        continue;
      }
      addOccasion(*date, source->kind, names);
    }
    return name;
  }

 private:
  // The contact's names in the order to use them: FN, then N; ORG for a card that names
  // no person (a firm's). Each name once. The first is the name; a fault in its value is
  // noted.
  std::vector<std::string> namesOf(const std::vector<Property>& properties) {
    std::vector<std::string> names;
    std::string firstFault;
    for (const char* wanted : {"FN", "N", "ORG"}) {
      if (std::string_view(wanted) == "ORG" && !names.empty()) break;
      const auto p = std::find_if(properties.begin(), properties.end(),
                                  [&](const Property& property) { return property.name == wanted; });
      if (p == properties.end()) continue;
      const Decoded decoded = decodedValue(*p);
      const std::string name = p->name == "FN"  ? oneLine(unescaped(decoded.text))
                               : p->name == "N" ? structuredName(decoded.text)
                                                : organisationName(decoded.text);
      if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
      if (names.empty() && !decoded.fault.empty()) firstFault = p->name + " " + decoded.fault;
      names.push_back(name);
    }
    if (!firstFault.empty())
      result.notes.push_back(names.front() + ": " + firstFault + "; read as far as it is valid");
    return names;
  }

  void noteFault(const std::string& name, const Property& p, const Decoded& decoded) {
    if (!decoded.fault.empty()) note(name, p, decoded.fault + "; read as far as it is valid");
  }

  // The value of a date property as text, a fault in it noted.
  std::string valueNoted(const Property& p, const std::string& name) {
    Decoded decoded = decodedValue(p);
    noteFault(name, p, decoded);
    return std::move(decoded.text);
  }

  std::optional<OccasionSource> occasionSource(const Property& p, const std::string& name) {
    if (p.name == "BDAY") return OccasionSource{OccasionKind::Birthday, valueNoted(p, name)};
    if (std::find(kAnniversaryProperties.begin(), kAnniversaryProperties.end(), p.name) !=
        kAnniversaryProperties.end()) {
      return OccasionSource{OccasionKind::Anniversary, valueNoted(p, name)};
    }
    if (p.name == "X-ABDATE") return appleDate(p, name);
    if (p.name == "X-ANDROID-CUSTOM") return androidEvent(p, name);
    return std::nullopt;
  }

  // Apple's dates carry their meaning in the label of their group: item1.X-ABLabel.
  std::optional<OccasionSource> appleDate(const Property& p, const std::string& name) {
    const auto label = p.group.empty() ? appleLabels_.end() : appleLabels_.find(p.group);
    const std::string labelText =
        label == appleLabels_.end() ? "" : oneLine(unescaped(decodedValue(*label->second).text));
    const std::string date = oneLine(decodedValue(p).text);
    if (equalsIgnoringCase(labelText, kAppleAnniversaryLabel)) {
      return OccasionSource{OccasionKind::Anniversary, valueNoted(p, name)};
    }
    passOver(
        name, p.name,
        date + (labelText.empty() ? " without a label" : " labelled '" + appleLabelShown(labelText) + "'"));
    return std::nullopt;
  }

  // X-ANDROID-CUSTOM:vnd.android.cursor.item/contact_event;DATE;TYPE;LABEL;... where the
  // type is Android's event type: 1 an anniversary, 3 a birthday, 2 other, 0 the label's own.
  std::optional<OccasionSource> androidEvent(const Property& p, const std::string& name) {
    const Decoded decoded = decodedValue(p);
    const std::vector<std::string> fields = components(decoded.text);
    if (fields.front() != kAndroidEvent) return std::nullopt;  // nicknames, relations, ...
    noteFault(name, p, decoded);
    const std::string date = fields.size() > 1 ? fields[1] : "";
    const std::string type = fields.size() > 2 ? fields[2] : "";
    if (type == "1") return OccasionSource{OccasionKind::Anniversary, date};
    if (type == "3") return OccasionSource{OccasionKind::Birthday, date};
    const std::string label = fields.size() > 3 && !fields[3].empty() ? " '" + fields[3] + "'" : "";
    passOver(name, p.name, "contact_event " + date + " of type " + (type.empty() ? "none" : type) + label);
    return std::nullopt;
  }

  std::optional<OccasionDate> readDate(const OccasionSource& source, const Property& p,
                                       const std::string& name) {
    // A date given as text (VALUE=text) is read when its text is a date ("--0521",
    // "1990-05-22", as address books export it); other text ("circa 1950") gives a note.
    const std::string written = oneLine(source.date);
    DateReading reading = dateOf(written);
    if (!reading.date) {
      note(name, p, reading.fault);
      return std::nullopt;
    }
    if (isYearOfNoYear(reading.date->year, p.parameter("X-APPLE-OMIT-YEAR"))) reading.date->year = 0;
    return reading.date;
  }

  void addOccasion(const OccasionDate& date, OccasionKind kind, const std::vector<std::string>& names) {
    std::vector<std::string> forms;
    forms.reserve(names.size());
    for (const std::string& name : names) forms.push_back(occasionLine(date, descriptionPrefix(kind) + name));
    if (!cardLines_.insert(forms.front()).second)
      return;  // the same date under two names (ANNIVERSARY and X-ANNIVERSARY)
    result.lines.push_back(forms.front());
    result.otherForms.emplace_back(forms.begin() + 1, forms.end());
  }

 private:
  std::unordered_set<std::string> cardLines_;                     // the lines of the card read
  std::unordered_map<std::string, const Property*> appleLabels_;  // X-ABLABEL by group
};

// The properties a card is read for; the rest (photos, addresses, notes) is not kept.
bool isRead(const std::string& name) {
  static const std::unordered_set<std::string> kRead = [] {
    std::unordered_set<std::string> read{
        "FN", "N", "ORG", "BDAY", "X-ABDATE", "X-ABLABEL", "X-ANDROID-CUSTOM"};
    for (const std::string_view anniversary : kAnniversaryProperties) read.emplace(anniversary);
    return read;
  }();
  return kRead.contains(name);
}

// The cards of a file, as their content lines come: a 2.1 card may hold another (AGENT);
// only the outer card's own lines count.
class CardReader {
 public:
  void contentLine(std::string_view line) {
    std::optional<Property> property = parseProperty(line);
    if (!property) return;
    const bool begins = property->name == "BEGIN" && equalsIgnoringCase(oneLine(property->value), "VCARD");
    const bool ends = property->name == "END" && equalsIgnoringCase(oneLine(property->value), "VCARD");
    if (begins) {
      sawCard_ = true;
      if (depth_ == 1 && !afterAgent_) {
        // A card that begins where another has not ended: the other lacks END:VCARD.
        const std::string name = endCard();
        reader_.fileNote((name.empty() ? "a contact without a name" : name) + ": the vCard has no END:VCARD");
      }
      ++depth_;
    } else if (ends && depth_ > 0 && --depth_ == 0) {
      endCard();
    }
    afterAgent_ = property->name == "AGENT" && oneLine(property->value).empty();
    if (depth_ == 1 && !begins && isRead(property->name)) properties_.push_back(std::move(*property));
  }

  VcardOccasions finish() {
    if (depth_ > 0) {
      const std::string name = endCard();
      reader_.fileNote("the file ends inside a vCard" + (name.empty() ? std::string() : " (" + name + ")"));
    }
    if (!sawCard_) reader_.fileNote("no vCard found");
    // Notes quote what the file holds, which need not be UTF-8 (a cut sequence).
    for (auto* messages : {&reader_.result.notes, &reader_.result.passedOver}) {
      for (std::string& message : *messages) message = wellFormedUtf8(message);
    }
    return std::move(reader_.result);
  }

 private:
  std::string endCard() {
    std::string name = reader_.contact(properties_);
    properties_.clear();
    depth_ = 0;
    return name;
  }

  Reader reader_;
  std::vector<Property> properties_;
  int depth_ = 0;
  bool sawCard_ = false;
  bool afterAgent_ = false;  // the line before was an AGENT whose value is the card to come
};

// The file's text as UTF-8: a UTF-16 file (with its byte-order mark) converted, a UTF-8
// byte-order mark dropped. The rest is read line by line as written.
Decoded fileText(std::string_view bytes) {
  const bool littleEndian = bytes.starts_with("\xFF\xFE"), bigEndian = bytes.starts_with("\xFE\xFF");
  if (littleEndian || bigEndian) {
    Decoded text = *convertedToUtf8(bytes.substr(2), littleEndian ? "UTF-16LE" : "UTF-16BE");
    if (!text.fault.empty()) text.fault = "the file " + text.fault + "; read as far as it is valid";
    return text;
  }
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  return {std::string(bytes), ""};
}

std::string lowerFirst(std::string text) {
  if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z')
    text.front() = static_cast<char>(text.front() - 'A' + 'a');
  return text;
}

// No address book is this large; a device that never ends (/dev/zero) stops here.
constexpr std::size_t kLargestInput = std::size_t{256} << 20;

void readToEnd(int fd, VcardInput& input) {
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      input.error = errno == EISDIR ? "is a folder" : lowerFirst(std::strerror(errno));
      return;
    }
    if (got == 0) return;
    input.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    if (input.bytes.size() > kLargestInput) {
      input.error = "larger than 256 MB: no address book is";
      return;
    }
  }
}

}  // namespace

VcardOccasions occasionsFromVcards(std::string_view vcfBytes, VcardReadingWork* work) {
  const Decoded text = fileText(vcfBytes);
  CardReader cards;
  ContentLineSplitter splitter([&](std::string_view line) { cards.contentLine(line); }, work);
  splitter.read(text.text);
  VcardOccasions occasions = cards.finish();
  if (!text.fault.empty()) occasions.notes.insert(occasions.notes.begin(), text.fault);
  return occasions;
}

VcardInput readVcardInput(const std::string& path) {
  VcardInput input;
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    input.error = errno == ENOENT ? "no such file" : lowerFirst(std::strerror(errno));
    return input;
  }
  readToEnd(fd, input);
  if (!standardInput) ::close(fd);
  return input;
}

}  // namespace zdarki
