#pragma once
// The program's own error: a data field that is not a number, or a date that does not
// exist. Every front end shows its message; the day sheet stops where it was raised.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zdarki {

class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& message) : std::runtime_error(message), message_(message) {}

  // The whole message: what() ends at a NUL byte, which a field of a file may hold.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// Reads a whole number by the program's number rule: leading blanks (code 32 only) are
// skipped, then an optional "+" or "-" and decimal digits, or "$" and hexadecimal digits,
// running to the end of the field. Anything else throws
// ConversionError("'<field>' is not a valid integer value"), as does a value outside
// the signed 32-bit range.
std::int32_t parseIntField(std::string_view field);

// The message of a field that breaks the number rule.
std::string notAnIntegerMessage(std::string_view field);

}  // namespace zdarki
