#pragma once
// The once-a-day gate and its state file.
#include <functional>

#include "module_state.h"

namespace zdarki {

using Clock = std::function<double()>;  // the local date and time as a date value

// Reads the first number of the state file into state.startDate; true when it names
// today, so that start-up ends here.
bool CheckLastRun(ModuleState& state, const Clock& now);

// Records today in the state file.
void WriteLastRun(const ModuleState& state, const Clock& now);

}  // namespace zdarki
