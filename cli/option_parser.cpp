#include "option_parser.h"

#include <algorithm>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

using Options = std::span<const OptionName>;

const OptionName* optionNamed(Options options, std::string_view name) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [name](const OptionName& option) { return option.name == name; });
  return found == options.end() ? nullptr : &*found;
}

// A long option by its name or, as GNU's getopt_long reads it, by a prefix that only one
// option's name starts with ("--vers"); names of one character are short options only.
// An ambiguous prefix is named with the options it could be.
const OptionName* longOptionNamed(Options options, std::string_view name, ParsedOptions& parsed) {
  if (const OptionName* exact = optionNamed(options, name)) return exact;
  std::vector<const OptionName*> candidates;
  for (const OptionName& option : options) {
    if (!name.empty() && option.name.size() > 1 && option.name.starts_with(name))
      candidates.push_back(&option);
  }
  if (candidates.size() == 1) return candidates.front();
  if (candidates.empty()) {
    parsed.errors.push_back("unrecognized option '--" + std::string(name) + "'");
  } else {
    std::string names;
    for (const OptionName* option : candidates) names.append(" '--").append(option->name).append("'");
    parsed.errors.push_back("option '--" + std::string(name) + "' is ambiguous; possibilities:" + names);
  }
  return nullptr;
}

// The value of an option that takes one: after "=" in its argument, else the next argument.
// An option without a value must have no "=".
void readValue(const OptionName& option, const std::vector<std::string>& arguments, std::size_t& index,
               ParsedOptions& parsed) {
  const std::string& argument = arguments[index];
  const bool shortForm = argument.size() > 1 && argument[1] != '-';
  const std::string shown =
      shortForm ? "-- '" + std::string(option.name) + "'" : "'--" + std::string(option.name) + "'";
  const std::size_t assign = argument.find('=');
  if (!option.takesValue) {
    if (assign != std::string::npos)
      parsed.errors.push_back("option " + shown + " doesn't allow an argument");
    return;
  }
  if (assign != std::string::npos) {
    parsed.found.push_back({option.key, argument.substr(assign + 1)});
  } else if (index + 1 < arguments.size()) {
    parsed.found.push_back({option.key, arguments[++index]});
  } else {
    parsed.errors.push_back(shortForm ? "option requires an argument -- '" + std::string(option.name) + "'"
                                      : "option '--" + std::string(option.name) + "' requires an argument");
  }
}

void readLongOption(Options options, const std::vector<std::string>& arguments, std::size_t& index,
                    ParsedOptions& parsed) {
  std::string_view name = std::string_view(arguments[index]).substr(2);
  name = name.substr(0, name.find('='));
  const OptionName* option = longOptionNamed(options, name, parsed);
  if (option == nullptr) return;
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
      parsed.errors.push_back("invalid option -- '" + std::string(name) + "'");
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
  const auto last =
      std::find_if(found.rbegin(), found.rend(), [key](const Found& option) { return option.key == key; });
  if (last == found.rend()) return std::nullopt;
  return last->value;
}

std::string ParsedOptions::errorText() const { return errors.empty() ? std::string() : errors.front(); }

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
