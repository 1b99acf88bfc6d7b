#include "names.h"

#include "conversion.h"
#include "encoding.h"
#include "text_file.h"

namespace zdarki {
namespace {

bool isBlankOrControl(char ch) { return static_cast<unsigned char>(ch) <= 32; }

// A number field read at the end of the file is empty and reads as 0.
std::optional<std::int32_t> wholeNumber(std::string_view text) {
  if (text.empty()) return 0;
  try {
    return parseIntField(text);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

}  // namespace

NamesReader::NamesReader(std::string_view fileBytes)
    : text_(visibleText(fileBytes)), lineEnd_(lineEndIn(fileBytes)) {}

std::string_view NamesReader::readNumber() {
  while (pos_ < text_.size() && isBlankOrControl(text_[pos_])) ++pos_;
  const auto start = pos_;
  while (pos_ < text_.size() && !isBlankOrControl(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

NamesRecord NamesReader::next() {
  NamesRecord record;
  record.monthText = readNumber();
  record.dayText = readNumber();
  record.month = wholeNumber(record.monthText);
  record.day = wholeNumber(record.dayText);
  auto end = text_.find(lineEnd_, pos_);
  if (end == std::string_view::npos) end = text_.size();
  record.names = text_.substr(pos_, end - pos_);
  pos_ = end;  // the line end stays for the skip before the next number
  return record;
}

std::string namesDisplayText(std::string_view names) {
  std::string text(names.substr(utf8Advance(names, 0, 1)));  // the first character, whatever it is
  for (char& ch : text) {
    if (ch == ',') ch = '\r';
  }
  return text;
}

std::optional<std::string> namesOfDay(std::string_view fileBytes, std::chrono::month_day day) {
  NamesReader reader(fileBytes);
  while (!reader.atEnd()) {
    const NamesRecord record = reader.next();
    if (record.isFor(day)) return namesDisplayText(record.names);
  }
  return std::nullopt;
}

}  // namespace zdarki
