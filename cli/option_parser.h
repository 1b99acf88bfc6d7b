#pragma once
// The reading of a command line as zdarki-sheet has always read it: long options
// "--name" and "--name=value", a value also in the next argument; single-dash words as
// short options run together ("-hv"); "--" ends the options; any other argument is a
// positional one, wherever it stands. Every argument is read before an error is given, and
// the messages are the program's own: "Unknown option 'x'.", "Missing value after '--dir'.".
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
  std::vector<std::string> unknown;  // the names of unknown options
  std::string valueError;            // the last misplaced or missing value

  // Whether the option named by its key was given.
  bool isSet(std::string_view key) const;
  // The last value given to it; nothing when it was not given.
  std::optional<std::string> lastValue(std::string_view key) const;
  // The last value given to it; "" when it was not given.
  std::string value(std::string_view key) const { return lastValue(key).value_or(""); }
  // Why the command line cannot be used; empty when it can.
  std::string errorText() const;
};

// `arguments` without the program's name.
ParsedOptions parseOptions(const std::vector<std::string>& arguments, std::span<const OptionName> options);

}  // namespace zdarki
