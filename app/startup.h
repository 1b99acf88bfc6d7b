#pragma once
// Start-up, run while the window is built and still hidden: start values, the occasions
// file check, the command line, the once-a-day gate, the first refresh, the record of the
// day and the silent exit.
#include <string>
#include <vector>

#include "last_run.h"
#include "module_state.h"

namespace zdarki {

// What start-up needs of the window and the platform.
class StartupHost {
 public:
  virtual ~StartupHost() = default;
  virtual void showErrorMessage(const std::string& text) = 0;        // Windows-1250, CR = new line
  virtual void showInformationMessage(const std::string& text) = 0;  // likewise
  virtual void refresh(DayNumber shown) = 0;                         // may throw ConversionError
  virtual int occasionCount() const = 0;
  virtual double now() const = 0;  // the local date and time, read afresh at each call
};

enum class StartupEnd {
  ShowWindow,  // start-up ran to its end: the window is shown
  Halt,        // the program ends with exit code 0, no window shown
};

// "Brak pliku z danymi:\r" + folder + "/" + file name.
std::string missingFileMessage(const std::string& currentDir, const std::string& fileName);

// An error from the first refresh leaves FormCreate at that point (the state file is not
// rewritten); the caller shows it and still shows the window.
StartupEnd FormCreate(ModuleState& state, const std::vector<std::string>& parameters, StartupHost& host);

}  // namespace zdarki
