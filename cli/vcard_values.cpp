/*
 * Turns vCard property values into one-line UTF-8 text. Quoted-printable is undone first, then a
 * declared CHARSET is converted through iconv; without a working one the bytes are read as UTF-8,
 * or as Windows-1250 when no byte above 127 comes before the first malformed one. Each result
 * keeps the text read so far together with the first fault met. components, structuredName and
 * organisationName split structured values at unescaped semicolons into one-line parts, and
 * fileText brings the whole file to UTF-8 from its byte-order mark before the content lines are
 * split.
 */
#include "vcard_values.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

// Accepts both letter cases; -1 marks a byte that is no hex digit, which quotedPrintableDecoded
// checks before using the value.
int hexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Each "=" must be followed by two hex digits, so "=C4=85" gives the two bytes C4 and 85. At the
// first bad escape decoding stops, keeping the bytes so far, and the fault quotes up to three
// bytes from that "=".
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
  // Twice the input plus 16 bytes; E2BIG doubles the buffer and the loop resumes at `written`,
  // since iconv has already moved inPtr and inLeft past what it converted.
  std::string out(bytes.size() * 2 + 16, '\0');
  char* inPtr = in.data();
  std::size_t inLeft = in.size(), written = 0;
  Decoded result;
  while (inLeft > 0) {
    char* outPtr = out.data() + written;
    std::size_t outLeft = out.size() - written;
    const std::size_t converted = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    written = out.size() - outLeft;
    // Any result other than -1 means the whole input was converted.
    if (converted != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // An invalid or cut-short sequence ends the conversion; the text up to that point is kept and
    // the fault names the set.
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
  // Only bytes with no byte above 127 before their first malformed one are read as Windows-1250,
  // and then whole. Valid UTF-8 followed by a bad byte is instead cut at that byte.
  if (malformed != std::string::npos &&
      !holdsMultiByteSequence(std::string_view(bytes).substr(0, malformed))) {
    return {cp1250ToUtf8(bytes), ""};
  }
  return utf8AsFarAsValid(std::move(bytes));
}

}  // namespace

Decoded decodedValue(const Property& property) {
  const bool quotedPrintable =
      property.hasBareParameter("QUOTED-PRINTABLE") ||
      equalsIgnoringCase(property.parameter("ENCODING").value_or(""), "QUOTED-PRINTABLE");
  Decoded bytes = quotedPrintable ? quotedPrintableDecoded(property.value) : Decoded{property.value, ""};
  const std::optional<std::string> declared = property.parameter("CHARSET");
  const std::string charset = upper(declared.value_or("UTF-8"));
  if (charset != "UTF-8") {
    // A known set converted without a fault wins, keeping any quoted-printable fault; an unknown
    // set or a failed conversion falls through to reading the bytes as UTF-8.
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

std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the end is kept as written; "\n" and "\N" become a blank, and any other
    // escape keeps only the character after the backslash, so "\;" gives ";".
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' || next == 'N' ? ' ' : next;
  }
  return out;
}

std::string oneLine(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    // Control bytes, the space and DEL count as blanks: each run becomes one space, and leading
    // and trailing ones are dropped.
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

std::vector<std::string> components(std::string_view decoded) {
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = 0; i <= decoded.size(); ++i) {
    // An escaped pair is carried whole into the part, so "\;" does not split it; unescaped runs
    // later, on each part. An empty value gives one empty part.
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

std::string structuredName(std::string_view decoded) {
  std::vector<std::string> parts = components(decoded);
  // Pads a short N to three parts: "Nowak;Anna" gives "Anna" + " " + "" + " " + "Nowak", which
  // oneLine collapses to "Anna Nowak".
  parts.resize(3);
  return oneLine(parts[1] + " " + parts[2] + " " + parts[0]);
}

std::string organisationName(std::string_view decoded) {
  std::string name;
  // Empty organisation units leave only extra blanks, which oneLine removes.
  for (const std::string& part : components(decoded)) name.append(part).append(" ");
  return oneLine(name);
}

Decoded fileText(std::string_view bytes) {
  const bool littleEndian = bytes.starts_with("\xFF\xFE"), bigEndian = bytes.starts_with("\xFE\xFF");
  if (littleEndian || bigEndian) {
    // The two bytes of the byte-order mark are dropped before converting; a fault keeps the text
    // up to the bad sequence.
    Decoded text = *convertedToUtf8(bytes.substr(2), littleEndian ? "UTF-16LE" : "UTF-16BE");
    if (!text.fault.empty()) text.fault = "the file " + text.fault + "; read as far as it is valid";
    return text;
  }
  // Text without a UTF-16 mark is passed on unchecked; decodedValue checks each value's bytes
  // later.
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  return {std::string(bytes), ""};
}

}  // namespace zdarki
