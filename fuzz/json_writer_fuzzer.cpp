// The JSON writer over any text of the program (well-formed UTF-8): the output parses as
// JSON, and its strings give back exactly the text written, control characters included;
// no control character is written raw, so the output is safe to show in a terminal.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_writer.h"
#include "dayview/encoding.h"
#include "require.h"

namespace {

// A strict reader of the JSON the writer makes: objects, arrays, strings and whole
// numbers; it collects every string (keys and values) in order and fails on anything else.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  std::vector<std::string> strings() {
    value();
    blanks();
    FUZZ_REQUIRE(pos_ == text_.size());
    return strings_;
  }

 private:
  char peek() {
    FUZZ_REQUIRE(pos_ < text_.size());
    return text_[pos_];
  }
  void expect(char ch) {
    FUZZ_REQUIRE(peek() == ch);
    ++pos_;
  }
  void blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n')) ++pos_;
  }
  void value() {
    blanks();
    const char ch = peek();
    if (ch == '{') return container('}', true);
    if (ch == '[') return container(']', false);
    if (ch == '"') return strings_.push_back(string());
    FUZZ_REQUIRE(ch == '-' || (ch >= '0' && ch <= '9'));
    while (pos_ < text_.size() && (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9'))) ++pos_;
  }
  void container(char close, bool members) {
    ++pos_;
    blanks();
    if (peek() == close) {
      ++pos_;
      return;
    }
    for (;;) {
      if (members) {
        blanks();
        strings_.push_back(string());
        blanks();
        expect(':');
      }
      value();
      blanks();
      if (peek() == close) break;
      expect(',');
    }
    ++pos_;
  }
  unsigned hex4() {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char ch = peek();
      ++pos_;
      const int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
      FUZZ_REQUIRE(digit >= 0);  // the writer writes lower-case hexadecimal
      value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
  }
  std::string string() {
    expect('"');
    std::string out;
    for (;;) {
      const auto ch = static_cast<unsigned char>(peek());
      ++pos_;
      if (ch == '"') return out;
      FUZZ_REQUIRE(ch >= 0x20);  // JSON holds no raw control character
      if (ch != '\\') {
        out += static_cast<char>(ch);
        continue;
      }
      const char escape = peek();
      ++pos_;
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          zdarki::appendUtf8(out, hex4());
          break;  // the writer escapes no surrogate
        default:
          FUZZ_REQUIRE(false);
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<std::string> strings_;
};

// No raw DEL or C1 control either: they are escaped for the terminal's sake.
bool holdsRawControl(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == 0x7F) return true;
    if (byte == 0xC2 && pos + 1 < text.size() && static_cast<unsigned char>(text[pos + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[pos + 1]) <= 0x9F) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  std::vector<std::string> texts;
  while (provider.remaining_bytes() > 0 && texts.size() < 64) {
    texts.push_back(zdarki::wellFormedUtf8(provider.ConsumeRandomLengthString(4096)));
  }
  std::ostringstream out;
  {
    zdarki::JsonWriter json(out);
    json.beginObject();
    json.key("texts");
    json.beginArray();
    for (const std::string& text : texts) {
      json.beginObject(zdarki::JsonWriter::Layout::OneLine);
      json.key(text);
      json.string(text);
      json.key("n");
      json.number(static_cast<std::int64_t>(text.size()));
      json.endObject();
    }
    json.endArray();
    json.endObject();
  }
  const std::string written = out.str();
  FUZZ_REQUIRE(!holdsRawControl(written));
  std::vector<std::string> expected = {"texts"};
  for (const std::string& text : texts) expected.insert(expected.end(), {text, text, "n"});
  FUZZ_REQUIRE(JsonReader(written).strings() == expected);
  return 0;
}
