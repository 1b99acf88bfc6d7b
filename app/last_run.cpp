#include "last_run.h"

namespace zdarki {

// The gate is not in place yet: every start passes and nothing is recorded.
bool CheckLastRun(ModuleState&, const Clock&) { return false; }

void WriteLastRun(const ModuleState&, const Clock&) {}

}  // namespace zdarki
