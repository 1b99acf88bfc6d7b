#pragma once
// The reading of a command line as GNU's getopt_long reads it: long options "--name" and
// "--name=value", a value also in the next argument, a long name also by an unambiguous
// prefix ("--vers"); single-dash words as short options run together ("-hv"); "--" ends the
// options; any other argument is a positional one, wherever it stands. The messages are
// getopt_long's: "unrecognized option '--bogus'", "invalid option -- 'x'", "option '--dir'
// requires an argument". getopt_long itself is not used: it prints them itself, after the
// program's path as called, and keeps its state in globals.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zdarki {

struct OptionName {
  std::string_view name;  // "date"; a name of one character is also a short option: "-h"
  std::string_view key;   // the option it stands for: "help" for "h"
  bool takesValue = false;
};

struct ParsedOptions {
  struct Found {
    std::string_view key;
    std::string value;  // empty for an option without a value
  };
  std::vector<Found> found;  // in the order given
  std::vector<std::string> positional;
  std::vector<std::string> errors;  // in the order found: unknown options, misplaced or missing values

  // Whether the option named by its key was given.
  bool isSet(std::string_view key) const;
  // The last value given to it; nothing when it was not given.
  std::optional<std::string> lastValue(std::string_view key) const;
  // The last value given to it; "" when it was not given.
  std::string value(std::string_view key) const { return lastValue(key).value_or(""); }
  // Why the command line cannot be used (its first error, as getopt_long stops at the
  // first); empty when it can.
  std::string errorText() const;
};

// `arguments` without the program's name.
ParsedOptions parseOptions(const std::vector<std::string>& arguments, std::span<const OptionName> options);

}  // namespace zdarki
