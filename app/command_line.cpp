/*
 * Sorts command-line parameters into options and a state file name. Later parameters overwrite
 * earlier ones, and a name switches only a normal run to state-file mode, so /O wins on either
 * side of the name.
 */
#include "command_line.h"

#include "dayview/encoding.h"

namespace zdarki {

std::string optionsMessage() { return "Dostępne opcje:\rPLIK.DAT /O /S\rszczegóły w ZDARKI.HLP"; }

bool isOption(const std::string& parameter) {
  if (parameter.empty()) return false;
  if (parameter.front() == '-') return true;
  return parameter.front() == '/' && parameter.find('/', 1) == std::string::npos;
}

void readCommandLine(const std::vector<std::string>& parameters, ModuleState& state,
                     const std::function<void()>& showOptionsMessage) {
  for (const std::string& parameter : parameters) {
    if (parameter.empty()) break;
    const std::string upper = upperCaseLetters(wellFormedUtf8(parameter));
    if (!isOption(parameter)) {
      state.stateFileName = upper;
      state.stateFilePath = parameter;
      if (state.runMode == RunMode::Normal) state.runMode = RunMode::StateFile;
      continue;
    }
    // Only the upper-cased second character counts: "/sxyz" turns sound on, while a lone "-" has
    // no second character and shows the options message.
    const char letter = upper.size() > 1 ? upper[1] : '\0';
    if (letter == 'O') {
      state.runMode = RunMode::Silent;
    } else if (letter == 'S') {
      state.soundOn = 1;
    } else {
      showOptionsMessage();
    }
  }
}

}  // namespace zdarki
