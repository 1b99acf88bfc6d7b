#include "vcard_lines.h"

#include <algorithm>
#include <array>

namespace zdarki {
namespace {

char upperAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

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

}  // namespace

std::string upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), upperAscii);
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upperAscii(x) == upperAscii(y); });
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

void splitContentLines(std::string_view text, const std::function<void(std::string_view)>& sink,
                       VcardReadingWork* work) {
  ContentLineSplitter(sink, work).read(text);
}

}  // namespace zdarki
