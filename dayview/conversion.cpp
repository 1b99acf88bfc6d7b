#include "conversion.h"

#include <optional>

namespace zdarki {
namespace {

// The value of a hexadecimal digit (decimal digits included): 0..15; nothing for any other character.
std::optional<int> hexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return std::nullopt;
}

// Digits from `digits` in `base`, all of them, at least one; nullopt otherwise or on overflow
// beyond the unsigned 32-bit range (hexadecimal fields may use all 32 bits).
std::optional<std::uint32_t> parseDigits(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char ch : digits) {
    const auto digit = hexDigitValue(ch);
    if (!digit || *digit >= base) return std::nullopt;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(*digit);
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::string notAnIntegerMessage(std::string_view field) {
  std::string message = "'";
  message += field;
  message += "' is not a valid integer value";
  return message;
}

std::int32_t parseIntField(std::string_view field) {
  std::string_view rest = field;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const auto fail = [&]() -> std::int32_t { throw ConversionError(notAnIntegerMessage(field)); };
  if (!rest.empty() && rest.front() == '$') {
    const auto value = parseDigits(rest.substr(1), 16);
    if (!value) return fail();
    return static_cast<std::int32_t>(*value);  // $FFFFFFFF is -1, as 32-bit hexadecimal
  }
  bool negative = false;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  const auto value = parseDigits(rest, 10);
  if (!value) return fail();
  const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(*value) : *value;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return fail();
  return static_cast<std::int32_t>(signedValue);
}

}  // namespace zdarki
