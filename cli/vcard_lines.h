#pragma once
// The content lines of a vCard file and the properties they hold: physical lines joined
// (folding of 3.0 and 4.0, quoted-printable soft breaks of 2.1), each split into its group,
// name, parameters and value. The reading is linear in the input.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcard.h"

namespace zdarki {

std::string upper(std::string_view text);  // ASCII letters only
bool equalsIgnoringCase(std::string_view a, std::string_view b);

struct Parameter {
  std::string name;  // upper case; empty for a 2.1 bare type such as "QUOTED-PRINTABLE"
  std::string value;
};

struct Property {
  std::string group;  // upper case: "ITEM1" of "item1.X-ABDATE"; empty without one
  std::string name;   // upper case, without its group
  std::vector<Parameter> parameters;
  std::string value;  // as written

  std::optional<std::string> parameter(std::string_view wanted) const {
    for (const Parameter& p : parameters) {
      if (p.name == wanted) return p.value;
    }
    return std::nullopt;
  }
  bool hasBareParameter(std::string_view wanted) const {
    return std::any_of(parameters.begin(), parameters.end(), [&](const Parameter& p) {
      return p.name.empty() && equalsIgnoringCase(p.value, wanted);
    });
  }
};

// One content line as a property; nothing for a line without a colon.
std::optional<Property> parseProperty(std::string_view line);

// Hands each content line of `text` (the file's text as UTF-8 or as written) to `sink`,
// counting the bytes it looks at in `work` when given.
void splitContentLines(std::string_view text, const std::function<void(std::string_view)>& sink,
                       VcardReadingWork* work);

}  // namespace zdarki
