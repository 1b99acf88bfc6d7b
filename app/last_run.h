#pragma once
// The once-a-day gate and its state file. The state file holds the day count of the last
// start that got past the gate, by the pattern "00000", and a fixed label line:
//   45646 CR LF "systemowa data ostatniego uruchomienia ZDARKI.EXE" CR LF
// The first start of a day passes the gate and records the day; every further start that
// day ends at the gate, before any window. File faults are never reported.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "dayview/date.h"
#include "module_state.h"

namespace zdarki {

using Clock = std::function<double()>;  // the local date and time as a date value

// The second line of the state file, a label for a human reader; never read.
inline constexpr std::string_view kStateFileLabel = "systemowa data ostatniego uruchomienia ZDARKI.EXE";

// The first number of the state file's bytes, read as a real number: blanks and control
// characters (codes 1..32) are skipped, Ctrl-Z ends the file, and the number's text runs
// to the next such character, at most 64 characters. Well-formed text
// ([+-]digits[.digits][(E|e)[+-]digits]) gives its value; other text gives the whole
// number formed by the digits met before the first character that does not fit (sign,
// point and exponent dropped). Nothing to read gives 0, and so does a value that cannot
// be a date: not finite, or 4294967296 days or more in magnitude.
double readStoredNumber(std::string_view bytes);

// Whether the stored number names today, as the comparison of the two date texts decides:
// a date value shows its time of day only when that time, rounded to the millisecond, is
// one second or more; so the texts agree exactly when the number, rounded to the
// millisecond, lies in [today, today + 1 second).
bool namesToday(double stored, std::chrono::sys_days today);

// The whole content the rewrite gives the state file: the day count by the pattern
// "00000", CR LF, the label, CR LF (58 bytes for the days 10000..99999).
std::string stateFileContent(DayNumber today);

// Whether the rewrite may replace these bytes: an empty file, blanks, tabs and line breaks
// only, or a state file (a number, optionally followed by the label, and nothing else,
// with only blanks, tabs, CR and LF around them). Anything else is someone's data: the
// occasions file, a document typed by mistake, a file of NUL bytes.
bool looksLikeStateFile(std::string_view bytes);

// An advisory lock (flock) on the state file, so that the gate's read and the rewrite are
// one step for starts at the same moment: each start takes it before the read and keeps it
// through the rewrite, and the next start reads only what the one before it wrote. A
// missing file is created empty to be locked (an empty file leaves the gate open, as a
// missing one does). A lock that cannot be taken (no regular file, a folder that may not be
// written, a file system without locks) is simply not held, and the gate works without it;
// one held by another program longer than `patience` is given up on as well.
class GateLock {
 public:
  static constexpr std::chrono::seconds kPatience{30};

  explicit GateLock(const std::string& stateFile, std::chrono::milliseconds patience = kPatience);
  ~GateLock() { release(); }
  GateLock(const GateLock&) = delete;
  GateLock& operator=(const GateLock&) = delete;

  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

// Takes the gate's lock into state.gateLock, then reads the first number of the state file
// into state.startDate; true when it names today, so that start-up ends here (the lock is
// then let go). Only the first 4 KiB of a regular file are read; a FIFO, device or socket
// is not read and gives 0. With no state file name nothing is read or locked.
bool CheckLastRun(ModuleState& state, const Clock& now);

// Records today in the state file, unless the file holds other data (anything longer than
// 4 KiB, or no regular file, included). A symbolic link is followed to its target, which is
// written even when it does not exist yet. Through a temporary file beside the target,
// flushed to disk and renamed over it, where the folder may be written; otherwise in
// place. With no state file name nothing is written.
void WriteLastRun(const ModuleState& state, const Clock& now);

}  // namespace zdarki
