#include "encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace zdarki {
namespace {

// Unicode code points of the bytes 0x80..0xFF; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

constexpr char32_t kReplacement = 0xFFFD;

char cp1250ByteFor(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] != 0 && kHighHalf[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// The range the second byte of a sequence must lie in, by its lead byte; the bytes after
// it are 80..BF always. The narrow ranges exclude overlong forms (E0, F0), the surrogates
// (ED) and everything above U+10FFFF (F4).
struct SecondByteRange {
  unsigned char low, high;
};
constexpr SecondByteRange secondByteRange(unsigned char lead) {
  switch (lead) {
    case 0xE0:
      return {0xA0, 0xBF};
    case 0xED:
      return {0x80, 0x9F};
    case 0xF0:
      return {0x90, 0xBF};
    case 0xF4:
      return {0x80, 0x8F};
    default:
      return {0x80, 0xBF};
  }
}

// The length of a sequence by its lead byte; 0 for a byte that leads none (a continuation
// byte, C0 and C1, which could only start overlong forms, and F5..FF).
constexpr std::size_t lengthByLead(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 0;
}

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The bytes a character takes by its first byte, for stepping through the program's text,
// which is well-formed; a byte that leads no sequence steps one.
constexpr std::array<unsigned char, 256> makeLengthByLead() {
  std::array<unsigned char, 256> lengths{};
  for (int byte = 0; byte < 256; ++byte) {
    const std::size_t length = lengthByLead(static_cast<unsigned char>(byte));
    lengths[static_cast<std::size_t>(byte)] = static_cast<unsigned char>(length == 0 ? 1 : length);
  }
  return lengths;
}
constexpr auto kLengthByLead = makeLengthByLead();

constexpr std::array<unsigned char, 256> makeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 0x20);
  // The Central European letters outside ASCII: š ś ť ž ź ł ą ş ľ ż, then à..þ but ÷.
  constexpr std::pair<int, int> pairs[] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E},
                                           {0x9F, 0x8F}, {0xB3, 0xA3}, {0xB9, 0xA5}, {0xBA, 0xAA},
                                           {0xBE, 0xBC}, {0xBF, 0xAF}};
  for (auto [lower, upper] : pairs) table[lower] = static_cast<unsigned char>(upper);
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) table[c] = static_cast<unsigned char>(c - 0x20);
  }
  return table;
}

constexpr auto kUpper = makeUpperTable();

// Every letter of the code page lies below U+0180 (ASCII, Latin-1, Latin Extended-A).
constexpr char32_t kCasedBelow = 0x180;

constexpr char32_t codePointOfByte(int byte) {
  return byte < 0x80 ? static_cast<char32_t>(byte) : kHighHalf[byte - 0x80];
}

// The code page's letter case by code point, derived from its upper-casing.
struct LetterCase {
  std::array<char16_t, kCasedBelow> upper{}, lower{};
};
constexpr LetterCase makeLetterCase() {
  LetterCase letterCase;
  for (char32_t cp = 0; cp < kCasedBelow; ++cp)
    letterCase.upper[cp] = letterCase.lower[cp] = static_cast<char16_t>(cp);
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t small = codePointOfByte(byte);
    const char32_t capital = codePointOfByte(kUpper[static_cast<std::size_t>(byte)]);
    if (small == capital || small >= kCasedBelow || capital >= kCasedBelow) continue;
    letterCase.upper[small] = static_cast<char16_t>(capital);
    letterCase.lower[capital] = static_cast<char16_t>(small);
  }
  return letterCase;
}

constexpr LetterCase kLetterCase = makeLetterCase();

std::string withLetterCase(std::string_view utf8, const std::array<char16_t, kCasedBelow>& table) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const char32_t cp = nextCodePoint(utf8, pos);
    if (cp < kCasedBelow && pos - start == (cp < 0x80 ? 1u : 2u)) {
      appendUtf8(out, table[cp]);
    } else {
      out.append(utf8.substr(start, pos - start));  // uncased, or a malformed byte kept as it is
    }
  }
  return out;
}

// Whether the eight bytes at `at` are all below 128.
bool eightAsciiBytes(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return (word & 0x8080808080808080ull) == 0;
}

// The UTF-8 form of each byte 0x80..0xFF of the code page, worked out once: a large file
// is converted a table lookup a byte.
struct Utf8Form {
  std::array<char, 3> bytes{};
  std::size_t length = 0;
};
constexpr std::array<Utf8Form, 128> makeHighHalfForms() {
  std::array<Utf8Form, 128> forms{};
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const char32_t cp = kHighHalf[i] == 0 ? kReplacement : kHighHalf[i];
    Utf8Form& form = forms[i];
    if (cp < 0x800) {
      form.bytes = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0};
      form.length = 2;
    } else {
      form.bytes = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (cp & 0x3F))};
      form.length = 3;
    }
  }
  return forms;
}
constexpr auto kHighHalfForms = makeHighHalfForms();

// An upper bound of the UTF-8 size of Windows-1250 text: three bytes for each byte above
// 127 at most. Counted without a branch, so that the compiler may take the bytes in blocks.
std::size_t utf8SizeBound(std::string_view cp1250) {
  std::size_t high = 0;
  for (const char ch : cp1250) high += static_cast<unsigned char>(ch) >> 7;
  return cp1250.size() + 2 * high;
}

}  // namespace

std::size_t utf8SequenceLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = lengthByLead(lead);
  if (length == 0 || pos + length > text.size()) return 0;
  if (length == 1) return 1;
  const auto second = static_cast<unsigned char>(text[pos + 1]);
  const SecondByteRange range = secondByteRange(lead);
  if (second < range.low || second > range.high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
  }
  return length;
}

std::size_t firstMalformedUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (pos + 8 <= text.size() && eightAsciiBytes(text.data() + pos)) {  // most of any text
      pos += 8;
      continue;
    }
    const std::size_t length = utf8SequenceLength(text, pos);
    if (length == 0) return pos;
    pos += length;
  }
  return std::string_view::npos;
}

std::size_t EncodingProbe::add(std::string_view piece, bool last) {
  // The last three bytes of a piece that is not the last wait for the next one.
  constexpr std::size_t kLongestTail = 3;
  const std::size_t end = last ? piece.size() : piece.size() - std::min(piece.size(), kLongestTail);
  std::size_t pos = 0;
  while (pos < end && !settled()) {
    if (pos + 8 <= end && eightAsciiBytes(piece.data() + pos)) {  // most of any text
      pos += 8;
      continue;
    }
    const auto lead = static_cast<unsigned char>(piece[pos]);
    if (lead < 0x80) {
      ++pos;
      continue;
    }
    // A letter of two bytes, as every Polish one is, without the general rules' steps.
    if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < piece.size() &&
        isContinuation(static_cast<unsigned char>(piece[pos + 1]))) {
      ++sequences_;
      pos += 2;
      continue;
    }
    const std::size_t length = utf8SequenceLength(piece, pos);
    if (length == 0) {
      ++strayBytes_;
      ++pos;
      continue;
    }
    if (length > 1) ++sequences_;
    pos += length;
  }
  return settled() ? piece.size() : pos;
}

bool EncodingProbe::settled() const {
  // After the mark the file is UTF-8 whatever follows; one stray byte tells it needs mending.
  return byteOrderMark_ ? strayBytes_ > 0 : strayBytes_ > kMostStrayBytes;
}

FileEncoding EncodingProbe::encoding() const {
  if (byteOrderMark_) return FileEncoding::Utf8;
  const bool fewStrayBytes = strayBytes_ <= kMostStrayBytes && strayBytes_ < sequences_;
  return sequences_ > 0 && fewStrayBytes ? FileEncoding::Utf8 : FileEncoding::Cp1250;
}

bool isUndefinedInCp1250(char byte) {
  const auto unsignedByte = static_cast<unsigned char>(byte);
  return unsignedByte >= 0x80 && kHighHalf[unsignedByte - 0x80] == 0;
}

FileEncoding fileEncoding(std::string_view bytes) {
  EncodingProbe probe;
  if (bytes.starts_with(kUtf8ByteOrderMark)) probe.startsWithByteOrderMark();
  probe.add(bytes, true);
  return probe.encoding();
}

bool isTextAsItStands(std::string_view bytes) {
  return !bytes.starts_with(kUtf8ByteOrderMark) && firstMalformedUtf8(bytes) == std::string_view::npos;
}

std::string decodeFileText(std::string_view bytes) {
  if (fileEncoding(bytes) == FileEncoding::Cp1250) return cp1250ToUtf8(bytes);
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  return wellFormedUtf8(bytes);
}

void appendCp1250AsUtf8(std::string& out, std::string_view cp1250) {
  // Written once into room of its final size or a little more: a long text is neither
  // copied on growing nor touched twice.
  const std::size_t start = out.size();
  out.resize(start + utf8SizeBound(cp1250));
  char* const first = out.data() + start;
  char* to = first;
  const char* from = cp1250.data();
  const char* const end = from + cp1250.size();
  while (from < end) {
    if (end - from >= 8 && eightAsciiBytes(from)) {  // most of any text
      std::memcpy(to, from, 8);
      to += 8;
      from += 8;
      continue;
    }
    const auto byte = static_cast<unsigned char>(*from++);
    if (byte < 0x80) {
      *to++ = static_cast<char>(byte);
      continue;
    }
    // Three bytes always: the room counted three for this byte, and a form of two leaves
    // its third for the next character to overwrite.
    const Utf8Form& form = kHighHalfForms[byte - 0x80];
    std::memcpy(to, form.bytes.data(), 3);
    to += form.length;
  }
  out.resize(start + static_cast<std::size_t>(to - first));
}

std::string cp1250ToUtf8(std::string_view cp1250) {
  std::string out;
  appendCp1250AsUtf8(out, cp1250);
  return out;
}

std::string wellFormedUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t bad; (bad = firstMalformedUtf8(bytes)) != std::string_view::npos;
       bytes.remove_prefix(bad + 1)) {
    out.append(bytes.substr(0, bad));
    appendUtf8(out, kReplacement);
  }
  out.append(bytes);
  return out;
}

std::string utf8ToCp1250(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) out += cp1250ByteFor(nextCodePoint(utf8, pos));
  return out;
}

char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
  const std::size_t length = utf8SequenceLength(text, pos);
  if (length == 0) {
    ++pos;
    return kReplacement;
  }
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<unsigned char>(text[pos]) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  pos += length;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string upperCaseLetters(std::string_view utf8) { return withLetterCase(utf8, kLetterCase.upper); }
std::string lowerCaseLetters(std::string_view utf8) { return withLetterCase(utf8, kLetterCase.lower); }

std::size_t utf8Advance(std::string_view text, std::size_t pos, std::size_t characters) {
  while (characters > 0 && pos < text.size()) {
    // Within a run of ASCII a character is a byte: eight at a step.
    if (characters >= 8 && text.size() - pos >= 8 && eightAsciiBytes(text.data() + pos)) {
      pos += 8;
      characters -= 8;
      continue;
    }
    pos += kLengthByLead[static_cast<unsigned char>(text[pos])];
    --characters;
  }
  return std::min(pos, text.size());
}

std::size_t utf8Length(std::string_view text) {
  // Every character has one byte that is no continuation byte. Counted without a branch.
  std::size_t continuations = 0;
  for (const char ch : text) continuations += (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
  return text.size() - continuations;
}

// A character held goes there and back unchanged; one that is not comes back as '?'.
std::string_view firstCharacterOutsideCp1250(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t length = std::max<std::size_t>(utf8SequenceLength(utf8, pos), 1);
    const std::string_view character = utf8.substr(pos, length);
    if (cp1250ToUtf8(utf8ToCp1250(character)) != character) return character;
    pos += length;
  }
  return {};
}

namespace {

// The bytes of ą ś ź Ą Ś Ź in ISO-8859-2, which Windows-1250 holds elsewhere: there they
// are ± ¶ ľ ˇ ¦ ¬, hardly ever written between two letters.
bool isLatin2PolishLetter(unsigned char byte) {
  return byte == 0xB1 || byte == 0xB6 || byte == 0xBC || byte == 0xA1 || byte == 0xA6 || byte == 0xAC;
}

bool isLetterByte(unsigned char byte) {
  const auto lower = static_cast<unsigned char>(byte | 0x20);
  return (lower >= 'a' && lower <= 'z') || byte >= 0xA1;
}

}  // namespace

std::size_t firstLatin2LookAlike(std::string_view text) {
  for (std::size_t pos = 1; pos + 1 < text.size(); ++pos) {
    if (isLatin2PolishLetter(static_cast<unsigned char>(text[pos])) &&
        isLetterByte(static_cast<unsigned char>(text[pos - 1])) &&
        isLetterByte(static_cast<unsigned char>(text[pos + 1]))) {
      return pos;
    }
  }
  return std::string_view::npos;
}

bool readsOtherwiseInLatin2(unsigned char byte) {
  // 0x80 to 0x9F are letters and signs in Windows-1250, control codes in ISO-8859-2; above,
  // these 15 differ.
  static constexpr unsigned char kOtherwise[] = {0xA1, 0xA5, 0xA6, 0xA9, 0xAB, 0xAC, 0xAE, 0xB1,
                                                 0xB5, 0xB6, 0xB7, 0xB9, 0xBB, 0xBC, 0xBE};
  return (byte >= 0x80 && byte <= 0x9F) ||
         std::find(std::begin(kOtherwise), std::end(kOtherwise), byte) != std::end(kOtherwise);
}

}  // namespace zdarki
