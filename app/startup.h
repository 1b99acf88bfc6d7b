#pragma once
// Start-up, run while the window is built and still hidden: start values, the occasions
// file check, the command line, the once-a-day gate, the first refresh, the record of the
// day and the silent exit.
#include <string>
#include <vector>

#include "dayview/day_sheet.h"
#include "last_run.h"
#include "module_state.h"

namespace zdarki {

// What start-up needs of the platform before the window exists.
class StartupMessages {
 public:
  virtual ~StartupMessages() = default;
  virtual void showErrorMessage(const std::string& text) = 0;        // CR = new line
  virtual void showInformationMessage(const std::string& text) = 0;  // likewise
  virtual double now() const = 0;  // the local date and time, read afresh at each call
};

// What start-up needs of the window.
class StartupHost : public StartupMessages {
 public:
  // Shows the day sheet of `shown` and gives it back; throws ConversionError where the
  // sheet stopped at a malformed field.
  virtual DaySheet refresh(DayNumber shown) = 0;
};

enum class StartupEnd {
  ShowWindow,  // start-up goes on, and at its end the window is shown
  Halt,        // the program ends with exit code 0, no window shown
};

// Start values, the occasions file check, the command line and the once-a-day gate: all
// that comes before the first refresh, so that a closed gate ends the program before the
// window is built.
StartupEnd startupBeforeWindow(ModuleState& state, const std::vector<std::string>& parameters,
                               StartupMessages& messages);

// The start date (shown first), the first refresh, the record of the day and the silent
// exit, which the sheet of the first refresh decides. An error
// from the refresh leaves start-up at that point (the state file is not rewritten); the
// caller shows it and still shows the window.
StartupEnd startupWithWindow(ModuleState& state, StartupHost& host);

}  // namespace zdarki
