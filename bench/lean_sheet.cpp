// The floor the day sheet's speed goals are measured against: a lean pass with nothing but
// the standard library that reads an occasions file as bench/make_occasions.py writes it
// (and as the bundled sample is: UTF-8 or Windows-1250, CR LF or LF ended, every line's
// date columns plain ASCII digits) and prints the occasions part of zdarki-sheet's output
// for one date, byte for byte:
//   --json: the lines from the "heading" member to the end of the "occasions" array;
//   text:   the heading line and the occasions table, header line included.
// The names, the facts of the day and the calendars are left out: they cost the same small
// time on any file. The whole file is read at once, validated once and scanned once; a
// due line is kept as a place in the file's bytes and made into text when printed.
//   lean_sheet [--json] --date YYYY-MM-DD --dir FOLDER
// tests/bench checks its output equal to zdarki-sheet's, so that the floor stays honest.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono;

// Windows-1250's upper half as Unicode code points; a byte it leaves undefined reads as
// U+FFFD (the generated files never hold one).
constexpr std::array<char16_t, 128> kCp1250 = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

constexpr std::array<const char*, 7> kWeekdays = {"niedziela", "poniedziałek", "wtorek", "środa",
                                                  "czwartek",  "piątek",       "sobota"};
constexpr std::array<const char*, 12> kMonths = {"stycznia", "lutego",       "marca",     "kwietnia",
                                                 "maja",     "czerwca",      "lipca",     "sierpnia",
                                                 "września", "października", "listopada", "grudnia"};
constexpr int kMostDaysLeft = 99;
constexpr std::size_t kShownCharacters = 100;

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "lean_sheet: %s\n", why);
  std::exit(2);
}

// Whether the bytes are well-formed UTF-8 (shortest forms, no surrogates).
bool isUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    // Nearly every byte is ASCII: eight at a time while none has its high bit.
    std::uint64_t eight = 0;
    if (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080U) == 0)) {
      p += 8;
      continue;
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    int more = 0;
    unsigned low = 0x80, high = 0xBF;
    if (*p >= 0xC2 && *p <= 0xDF) {
      more = 1;
    } else if (*p >= 0xE0 && *p <= 0xEF) {
      more = 2;
      if (*p == 0xE0) low = 0xA0;
      if (*p == 0xED) high = 0x9F;
    } else if (*p >= 0xF0 && *p <= 0xF4) {
      more = 3;
      if (*p == 0xF0) low = 0x90;
      if (*p == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end - p <= more || p[1] < low || p[1] > high) return false;
    for (int i = 2; i <= more; ++i) {
      if (p[i] < 0x80 || p[i] > 0xBF) return false;
    }
    p += more + 1;
  }
  return true;
}

std::size_t characters(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// The first `count` characters of a UTF-8 text.
std::string_view firstCharacters(std::string_view utf8, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return utf8.substr(0, i);
}

int digits(std::string_view field) {
  int value = 0;
  for (const char ch : field) {
    if (ch < '0' || ch > '9') fail("a date column that is not plain digits");
    value = value * 10 + (ch - '0');
  }
  return value;
}

// The next occurrence of a month and day (0: every) on or after the shown date.
struct Next {
  int daysLeft = 0;
  year_month_day civil;
};

Next nextOf(int month, int day, sys_days shown) {
  const year_month_day today{shown};
  if (month == 0) {
    month = static_cast<int>(static_cast<unsigned>(today.month()));
    if (day < static_cast<int>(static_cast<unsigned>(today.day()))) ++month;
    if (month > 12) month = 1;
  }
  if (day == 0) day = static_cast<int>(static_cast<unsigned>(today.day()));
  for (int y = static_cast<int>(today.year());; ++y) {
    const year_month_day last{year{y} / month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    const year_month_day date{year{y}, last.month(),
                              std::min(std::chrono::day{static_cast<unsigned>(day)}, last.day())};
    if (sys_days{date} >= shown) return {static_cast<int>((sys_days{date} - shown).count()), date};
  }
}

struct Place {
  std::string_view line;
  int lineNumber = 0, year = 0, month = 0, day = 0;
};

class Sheet {
 public:
  Sheet(const std::string& path, sys_days shown) : shown_(shown) {
    for (int m = 0; m <= 12; ++m)
      for (int d = 0; d <= 31; ++d) table_[m][d] = nextOf(m, d, shown);
    scan(path);
  }

  void printJson() {
    out_ = "  \"heading\": \"" + heading() + "\",\n  \"occasions\": [\n";
    bool first = true;
    eachRow([&](const Row& row) {
      if (!first) out_ += ",\n";
      first = false;
      jsonRow(row);
    });
    out_ += "\n  ],\n";
    flush();
  }

  void printText() {
    std::array<std::size_t, 3> width = {characters("Ile dni"), characters("Dzień tygodnia"),
                                        characters("Data")};
    eachRow([&](const Row& row) {
      width[0] = std::max(width[0], characters(row.caption));
      width[1] = std::max(width[1], characters(row.weekday));
      width[2] = std::max(width[2], characters(row.dateText));
    });
    out_ = heading() + "\n";
    textLine(width, {"Ile dni", "Dzień tygodnia", "Data", "Jaka zdarka"});
    eachRow([&](const Row& row) {
      textLine(width, {row.caption, row.weekday, row.dateText, row.description});
    });
    flush();
  }

 private:
  struct Row {
    std::string_view caption, isoDate, weekday, dateText, description, plain, recurrence;
    const Place* place = nullptr;
    int daysLeft = 0, yearsSince = 0;
    bool urgent = false;
  };

  std::string heading() const { return "Zdarki w ciągu najbliższych " + std::to_string(window_) + " dni:"; }

  // The file in pieces of a buffer that is never filled with zeros; only the due lines are
  // kept, copied into blocks that never move. Each piece's whole lines are validated as
  // UTF-8 until a line is not: then the file is Windows-1250.
  void scan(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) fail("cannot open the occasions file");
    const std::unique_ptr<char[]> buffer(new char[kReadSize]);
    std::size_t held = 0;
    int number = 0;
    for (bool atEnd = false; !atEnd;) {
      const std::size_t got = std::fread(buffer.get() + held, 1, kReadSize - held, file);
      atEnd = got == 0;
      held += got;
      std::string_view piece(buffer.get(), held);
      const std::size_t wholeLines = atEnd ? held : piece.rfind('\n') + 1;
      if (!atEnd && wholeLines == 0) fail("a line longer than the read buffer");
      piece = piece.substr(0, wholeLines);
      if (!windows1250_) windows1250_ = !isUtf8(piece);
      scanLines(piece, number);
      held -= wholeLines;
      std::memmove(buffer.get(), buffer.get() + wholeLines, held);
    }
    std::fclose(file);
  }

  void scanLines(std::string_view rest, int& number) {
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (++number == 1) {
        window_ = digits(line.substr(0, std::min(line.find_first_not_of("0123456789"), std::size_t{2})));
        continue;
      }
      if (line.size() < 13 || (!windows1250_ && line.size() < 16 && characters(line) < 13)) continue;
      const int month = std::min(digits(line.substr(5, 2)), 12),
                day = std::min(digits(line.substr(8, 2)), 31);
      const Next& next = table_[month][day];
      if (next.daysLeft > window_) continue;
      places_[static_cast<std::size_t>(next.daysLeft)].push_back(
          {kept(line), number, std::min(digits(line.substr(0, 4)), 2030), month, day});
    }
  }

  // A copy of a due line that stays where it is.
  std::string_view kept(std::string_view line) {
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < line.size()) {
      blocks_.emplace_back().reserve(std::max(line.size(), kReadSize));
    }
    std::string& block = blocks_.back();
    block.append(line);
    return std::string_view(block).substr(block.size() - line.size());
  }

  std::string_view decoded(std::string_view asRead) {
    if (!windows1250_) return asRead;
    room_.resize(asRead.size() * 3);
    char* out = room_.data();
    for (const char ch : asRead) {
      const auto byte = static_cast<unsigned char>(ch);
      if (byte < 0x80) {
        *out++ = ch;
        continue;
      }
      const char16_t cp = kCp1250[byte - 0x80];
      if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
      } else {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      }
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return std::string_view(room_.data(), static_cast<std::size_t>(out - room_.data()));
  }

  template <typename Visit>
  void eachRow(Visit&& visit) {
    std::string caption, iso, words, dateText, withSuffix;
    for (int left = 0; left <= kMostDaysLeft; ++left) {
      const auto& bucket = places_[static_cast<std::size_t>(left)];
      if (bucket.empty()) continue;
      const sys_days date = shown_ + days{left};
      const year_month_day civil{date};
      char text[32];
      std::snprintf(text, sizeof text, "%02d dni", left);
      caption = text;
      std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(civil.year()),
                    static_cast<unsigned>(civil.month()), static_cast<unsigned>(civil.day()));
      iso = text;
      words = std::to_string(static_cast<unsigned>(civil.day())) + " " +
              kMonths[static_cast<unsigned>(civil.month()) - 1];
      const char* dayName = kWeekdays[std::chrono::weekday{date}.c_encoding()];
      for (const Place& place : bucket) {
        Row row{caption, iso, dayName, words, {}, {}, {}, &place, left, 0, false};
        const std::string_view description = decoded(place.line.substr(11));
        row.plain = firstCharacters(description, kShownCharacters);
        row.description = row.plain;
        if (place.year != 0) {
          row.yearsSince = static_cast<int>(civil.year()) - place.year;
          dateText.assign(words).append(" ").append(place.line.substr(0, 4));
          row.dateText = dateText;
          if (row.plain.size() == description.size()) {
            withSuffix.assign(row.plain).append(" (");
            if (row.yearsSince != 0) withSuffix += std::to_string(row.yearsSince);
            withSuffix += " rocznica)";
            row.description = firstCharacters(withSuffix, kShownCharacters);
          }
        }
        row.urgent = row.description.find("!!!") != std::string_view::npos;
        row.recurrence = place.month == 0 ? (place.day == 0 ? "daily" : "monthly")
                                          : (place.day == 0 ? "daily_in_month" : "yearly");
        visit(row);
      }
    }
  }

  // The text in quotes, the quote and the backslash escaped; runs without either are
  // appended whole.
  void jsonString(std::string_view utf8) {
    out_ += '"';
    std::size_t from = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      if (utf8[i] != '"' && utf8[i] != '\\') continue;
      out_.append(utf8.substr(from, i - from)) += '\\';
      from = i;
    }
    out_.append(utf8.substr(from)) += '"';
  }

  void jsonNumber(int value) {
    char text[16];
    out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  }

  // A member whose key (with the comma before it) needs no escape, and its text.
  void textMember(std::string_view separatorAndKey, std::string_view text) {
    out_ += separatorAndKey;
    jsonString(text);
  }

  void jsonRow(const Row& row) {
    textMember("    {\"caption\": ", row.caption);
    out_ += ", \"days_left\": ";
    jsonNumber(row.daysLeft);
    textMember(", \"date\": ", row.isoDate);
    textMember(", \"date_text\": ", row.dateText);
    textMember(", \"weekday\": ", row.weekday);
    textMember(", \"description\": ", row.description);
    out_ += row.urgent ? ", \"urgent\": true" : ", \"urgent\": false";
    textMember(", \"plain_description\": ", row.plain);
    out_ += ", \"year\": ";
    row.place->year != 0 ? jsonNumber(row.place->year) : void(out_ += "null");
    out_ += ", \"anniversary\": ";
    row.place->year != 0 ? jsonNumber(row.yearsSince) : void(out_ += "null");
    textMember(", \"recurrence\": ", row.recurrence);
    out_ += ", \"file\": \"zdarki.txt\", \"line\": ";
    jsonNumber(row.place->lineNumber);
    out_ += '}';
    if (out_.size() >= kPiece) flush();
  }

  void padded(std::string_view text, std::size_t width, bool right) {
    const std::size_t used = characters(text);
    if (right && width > used) out_.append(width - used, ' ');
    out_ += text;
    if (!right && width > used) out_.append(width - used, ' ');
  }

  void textLine(const std::array<std::size_t, 3>& width, const std::array<std::string_view, 4>& columns) {
    padded(columns[0], width[0], false);
    out_ += "  ";
    padded(columns[1], width[1], true);
    out_ += "  ";
    padded(columns[2], width[2], false);
    out_ += "  ";
    out_ += columns[3];
    out_ += '\n';
    if (out_.size() >= kPiece) flush();
  }

  void flush() {
    std::fwrite(out_.data(), 1, out_.size(), stdout);
    out_.clear();
  }

  static constexpr std::size_t kPiece = std::size_t{1} << 16;
  static constexpr std::size_t kReadSize = std::size_t{1} << 20;
  std::vector<std::string> blocks_;
  sys_days shown_;
  bool windows1250_ = false;
  int window_ = 0;
  Next table_[13][32];
  std::array<std::vector<Place>, kMostDaysLeft + 1> places_;
  std::string room_, out_;
};

sys_days parseDate(std::string_view text) {
  int y = 0;
  unsigned m = 0, d = 0;
  if (std::sscanf(std::string(text).c_str(), "%d-%u-%u", &y, &m, &d) != 3) fail("a date is YYYY-MM-DD");
  const year_month_day date{year{y}, month{m}, day{d}};
  if (!date.ok()) fail("no such date");
  return sys_days{date};
}

}  // namespace

int main(int argc, char** argv) {
  bool json = false;
  std::string date, dir;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--date" && i + 1 < argc) {
      date = argv[++i];
    } else if (arg == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else {
      fail("usage: lean_sheet [--json] --date YYYY-MM-DD --dir FOLDER");
    }
  }
  if (date.empty() || dir.empty()) fail("usage: lean_sheet [--json] --date YYYY-MM-DD --dir FOLDER");
  Sheet sheet(dir + "/zdarki.txt", parseDate(date));
  json ? sheet.printJson() : sheet.printText();
  return 0;
}
