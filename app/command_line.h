#pragma once
// The command line: "/O" silent mode, "/S" sound, any other option shows the options
// message; any other parameter names the state file.
#include <functional>
#include <string>
#include <vector>

#include "module_state.h"

namespace zdarki {

// "Dostępne opcje:\rPLIK.DAT /O /S\rszczegóły w ZDARKI.HLP".
std::string optionsMessage();

// Whether a parameter is an option. An option starts with "/" or "-" and its second
// character decides. On this system an absolute path starts with "/" too: a parameter
// with a further "/" after the first character is a path, not an option.
bool isOption(const std::string& parameter);

// Reads the parameters (without the program's own path) in order, up to the first empty
// one; calls showOptionsMessage once for each option it does not know.
void readCommandLine(const std::vector<std::string>& parameters, ModuleState& state,
                     const std::function<void()>& showOptionsMessage);

}  // namespace zdarki
