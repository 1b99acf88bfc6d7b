#include "json_writer.h"

#include <charconv>

#include "checked_output.h"
#include "screen_text.h"

namespace zdarki {

JsonWriter::JsonWriter(std::ostream& out) : out_(out) { buffer_.reserve(kOutputPiece + 4096); }

JsonWriter::~JsonWriter() { flush(); }

void JsonWriter::flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

void JsonWriter::flushWhenFull() {
  if (buffer_.size() >= kOutputPiece) flush();
}

void JsonWriter::newLine(std::size_t depth) {
  buffer_ += '\n';
  buffer_.append(depth * 2, ' ');
}

// Before every value and every key: the comma and the line break or blank of the container.
void JsonWriter::beginValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) buffer_ += ',';
  if (level.layout == Layout::Indented) {
    newLine(levels_.size());
  } else if (!level.empty) {
    buffer_ += ' ';
  }
  level.empty = false;
}

void JsonWriter::begin(char bracket, Layout layout) {
  beginValue();
  buffer_ += bracket;
  // Inside a container on one line, everything stays on that line.
  const bool oneLine =
      layout == Layout::OneLine || (!levels_.empty() && levels_.back().layout == Layout::OneLine);
  levels_.push_back({oneLine ? Layout::OneLine : Layout::Indented});
}

void JsonWriter::end(char bracket) {
  const Level level = levels_.back();
  levels_.pop_back();
  if (level.layout == Layout::Indented && !level.empty) newLine(levels_.size());
  buffer_ += bracket;
  if (levels_.empty()) buffer_ += '\n';
  flushWhenFull();
}

void JsonWriter::beginObject(Layout layout) { begin('{', layout); }
void JsonWriter::endObject() { end('}'); }
void JsonWriter::beginArray(Layout layout) { begin('[', layout); }
void JsonWriter::endArray() { end(']'); }

void JsonWriter::key(std::string_view name) {
  beginValue();
  appendString(buffer_, name);
  buffer_ += ": ";
  afterKey_ = true;
}

void JsonWriter::plainKey(std::string_view name) {
  beginValue();
  buffer_ += '"';
  buffer_ += name;
  buffer_ += "\": ";
  afterKey_ = true;
}

void JsonWriter::string(std::string_view utf8) {
  beginValue();
  appendString(buffer_, utf8);
}

void JsonWriter::preformatted(std::string_view json) {
  beginValue();
  buffer_ += json;
  flushWhenFull();
}

void JsonWriter::number(std::int64_t value) {
  beginValue();
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  buffer_.append(digits, written.ptr);
}

void JsonWriter::boolean(bool value) {
  beginValue();
  buffer_ += value ? "true" : "false";
}

void JsonWriter::null() {
  beginValue();
  buffer_ += "null";
}

// UTF-8 passes as it is; the quote, the backslash and the control characters are escaped
// in JSON's own way, so that a reader gets the text back exactly. DEL and the C1 controls,
// which JSON would let stand, are escaped too: the output may well be shown in a terminal.
void JsonWriter::appendString(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto ch = static_cast<unsigned char>(utf8[i]);
    if (ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\') continue;  // nearly every byte
    const bool c1 = ch >= 0x80 && isC1Control(utf8, i);
    if (ch >= 0x80 && !c1) continue;
    out.append(utf8.substr(plainFrom, i - plainFrom));
    if (c1) ch = static_cast<unsigned char>(utf8[++i]);
    plainFrom = i + 1;
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[ch >> 4];
        out += kHex[ch & 0xf];
    }
  }
  out.append(utf8.substr(plainFrom));
  out += '"';
}

}  // namespace zdarki
