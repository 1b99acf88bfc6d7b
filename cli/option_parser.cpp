#include "option_parser.h"

#include <algorithm>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

using Options = std::span<const OptionName>;

const OptionName* optionNamed(Options options, std::string_view name) {
  const auto found = std::find_if(options.begin(), options.end(), [name](const OptionName& option) { return option.name == name; });
  return found == options.end() ? nullptr : &*found;
}

// The value of an option that takes one: after "=" in its argument, else the next argument.
// An option without a value must have no "=".
void readValue(const OptionName& option, const std::vector<std::string>& arguments, std::size_t& index,
               ParsedOptions& parsed) {
  const std::string& argument = arguments[index];
  const std::size_t assign = argument.find('=');
  if (!option.takesValue) {
    if (assign != std::string::npos) parsed.valueError = "Unexpected value after '" + argument.substr(0, assign) + "'.";
    return;
  }
  if (assign != std::string::npos) {
    parsed.found.push_back({option.key, argument.substr(assign + 1)});
  } else if (index + 1 < arguments.size()) {
    parsed.found.push_back({option.key, arguments[++index]});
  } else {
    parsed.valueError = "Missing value after '" + argument + "'.";
  }
}

void readLongOption(Options options, const std::vector<std::string>& arguments, std::size_t& index,
                    ParsedOptions& parsed) {
  std::string_view name = std::string_view(arguments[index]).substr(2);
  name = name.substr(0, name.find('='));
  const OptionName* option = optionNamed(options, name);
  if (option == nullptr) {
    parsed.unknown.emplace_back(name);
    return;
  }
  if (!option->takesValue) parsed.found.push_back({option->key, {}});
  readValue(*option, arguments, index, parsed);
}

// "-hv": each character a short option; the rest of the word after one that takes a value
// is its value ("-dVALUE", "-d=VALUE"), and "=" after one that takes none ends the word.
void readShortOptions(Options options, const std::vector<std::string>& arguments, std::size_t& index,
                      ParsedOptions& parsed) {
  const std::string_view word = arguments[index];
  const OptionName* last = nullptr;
  bool valueFound = false;
  for (std::size_t pos = 1; pos < word.size();) {
    const std::size_t next = utf8Advance(word, pos, 1);
    const std::string_view name = word.substr(pos, next - pos);
    last = optionNamed(options, name);
    if (last == nullptr) {
      parsed.unknown.emplace_back(name);
    } else if (last->takesValue) {
      if (next < word.size()) {
        parsed.found.push_back({last->key, std::string(word.substr(word[next] == '=' ? next + 1 : next))});
        valueFound = true;
      }
      break;
    } else {
      parsed.found.push_back({last->key, {}});
      if (next < word.size() && word[next] == '=') break;
    }
    pos = next;
  }
  if (last != nullptr && !valueFound) readValue(*last, arguments, index, parsed);
}

}  // namespace

bool ParsedOptions::isSet(std::string_view key) const {
  return std::any_of(found.begin(), found.end(), [key](const Found& option) { return option.key == key; });
}

std::optional<std::string> ParsedOptions::lastValue(std::string_view key) const {
  const auto last = std::find_if(found.rbegin(), found.rend(), [key](const Found& option) { return option.key == key; });
  if (last == found.rend()) return std::nullopt;
  return last->value;
}

std::string ParsedOptions::errorText() const {
  if (!valueError.empty()) return valueError;
  if (unknown.size() == 1) return "Unknown option '" + unknown.front() + "'.";
  if (unknown.empty()) return {};
  std::string names;
  for (const std::string& name : unknown) names.append(names.empty() ? "" : ", ").append(name);
  return "Unknown options: " + names + ".";
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments, Options options) {
  ParsedOptions parsed;
  bool optionsEnded = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      parsed.positional.push_back(argument);  // "-" alone names standard input
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument[1] == '-') {
      readLongOption(options, arguments, index, parsed);
    } else {
      readShortOptions(options, arguments, index, parsed);
    }
  }
  return parsed;
}

}  // namespace zdarki
