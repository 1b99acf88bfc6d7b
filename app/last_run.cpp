#include "last_run.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>
#include <utility>

#include "clock.h"
#include "dayview/file_replace.h"
#include "dayview/text_file.h"
#include "dayview/whole_file.h"

namespace zdarki {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxNumberLength = 64;
// The most of the state file that is ever read: a real one is 58 bytes, so a longer file
// is someone else's, and a FIFO or device is never read to its end.
constexpr std::size_t kStateFileReadLimit = 4096;
constexpr double kFirstNonDate = 4294967296.0;  // 2^32 days: no date text exists for it
constexpr double kMillisecondsPerDay = 86400000.0;

// Blanks, tabs, line breaks and every other control character, Ctrl-Z included.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// What may stand around the number and the label of a file the rewrite replaces: a NUL or
// any other control character makes the file someone's data.
bool isLayoutBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

using BlankTest = bool (*)(char);

std::string_view skipBlanks(std::string_view text, BlankTest blank = isBlank) {
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

// The characters up to the next blank.
std::string_view firstWord(std::string_view text, BlankTest blank = isBlank) {
  std::size_t end = 0;
  while (end < text.size() && !blank(text[end])) ++end;
  return text.substr(0, end);
}

// Where a number's text stands while it is read: [+-]digits[.digits][(E|e)[+-]digits].
enum class NumberPart {
  Start,
  AfterSign,
  Whole,
  AfterPoint,
  Fraction,
  AfterE,
  AfterExponentSign,
  Exponent,
  Misfit
};
enum class CharKind { Digit, Sign, Point, ExponentMark, Other };

CharKind kindOf(char c) {
  if (isDigit(c)) return CharKind::Digit;
  if (c == '+' || c == '-') return CharKind::Sign;
  if (c == '.') return CharKind::Point;
  if (c == 'E' || c == 'e') return CharKind::ExponentMark;
  return CharKind::Other;
}

// The part after one more character; Misfit when the character does not fit there.
NumberPart nextPart(NumberPart part, char c) {
  using enum NumberPart;
  // Rows: the part so far, in the order of NumberPart; columns: digit, sign, point, E.
  static constexpr NumberPart kNext[][4] = {
      /* Start */ {Whole, AfterSign, Misfit, Misfit},
      /* AfterSign */ {Whole, Misfit, Misfit, Misfit},
      /* Whole */ {Whole, Misfit, AfterPoint, AfterE},
      /* AfterPoint */ {Fraction, Misfit, Misfit, Misfit},
      /* Fraction */ {Fraction, Misfit, Misfit, AfterE},
      /* AfterE */ {Exponent, AfterExponentSign, Misfit, Misfit},
      /* AfterExponentSign */ {Exponent, Misfit, Misfit, Misfit},
      /* Exponent */ {Exponent, Misfit, Misfit, Misfit},
  };
  const CharKind kind = kindOf(c);
  if (part == Misfit || kind == CharKind::Other) return Misfit;
  return kNext[static_cast<int>(part)][static_cast<int>(kind)];
}

bool isCompleteNumber(NumberPart part) {
  return part == NumberPart::Whole || part == NumberPart::Fraction || part == NumberPart::Exponent;
}

struct NumberScan {
  std::size_t fittingLength = 0;  // characters before the first one that does not fit
  bool wellFormed = false;
};

NumberScan scanNumber(std::string_view text) {
  NumberPart part = NumberPart::Start;
  std::size_t length = 0;
  for (; length < text.size(); ++length) {
    part = nextPart(part, text[length]);
    if (part == NumberPart::Misfit) return {length, false};
  }
  return {length, isCompleteNumber(part)};
}

double wellFormedValue(std::string_view text) {
  if (text.front() == '+') text.remove_prefix(1);  // from_chars takes "-" only
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out of range: too large to be a date, or too small to be anything but day 0.
  return error == std::errc{} ? value : 0.0;
}

// The whole number of all digits in the text, sign, point and exponent dropped.
double digitsValue(std::string_view text) {
  double value = 0;
  for (const char c : text) {
    if (isDigit(c)) value = value * 10 + (c - '0');
  }
  return value;
}

bool canBeDate(double value) { return std::isfinite(value) && std::abs(value) < kFirstNonDate; }

DayNumber todayFrom(const Clock& now) { return wholeDay(now()); }

// startDate keeps whole days; it holds the stored number only until start-up overwrites
// it with today, so a number beyond its range is kept as 0.
DayNumber storedDay(double stored) {
  constexpr double limit = std::numeric_limits<DayNumber>::max();
  return std::abs(stored) <= limit ? static_cast<DayNumber>(std::trunc(stored)) : 0;
}

bool isSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);  // false when either is missing
}

// Bytes the rewrite may replace: a regular file short enough to be a state file, holding
// nothing but what one holds.
bool holdsStateFileContent(const std::string& path) {
  const FilePrefix prefix = readFilePrefix(path, kStateFileReadLimit);
  return prefix.whole && looksLikeStateFile(prefix.bytes);
}

// A missing file may be created; one that is there must be a regular file we may read and
// write (a read-only state file stays as it is) holding a state file's content.
bool mayReplace(const std::string& target, const std::string& occasionsFile) {
  if (isSameFile(target, occasionsFile)) return false;
  std::error_code error;
  const fs::file_type type = fs::symlink_status(target, error).type();
  if (type == fs::file_type::not_found) return true;
  return type == fs::file_type::regular && ::access(target.c_str(), R_OK | W_OK) == 0 &&
         holdsStateFileContent(target);
}

// What a run stopped while it wrote the temporary file leaves: the start of the content
// the rewrite writes (the day count's digits, then the start of the label line).
bool isStartOfStateFileContent(std::string_view bytes) {
  std::size_t digits = bytes.starts_with('-') ? 1 : 0;
  while (digits < bytes.size() && isDigit(bytes[digits])) ++digits;
  const std::string rest = "\r\n" + std::string(kStateFileLabel) + "\r\n";
  return std::string_view(rest).starts_with(bytes.substr(digits));
}

// A temporary file left by an interrupted run: a regular file, not a link, holding a
// state file's content or the start of one.
bool isLeftoverTemporaryFile(const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const FilePrefix prefix = readFilePrefix(name, kStateFileReadLimit);
  return prefix.whole && (isStartOfStateFileContent(prefix.bytes) || looksLikeStateFile(prefix.bytes));
}

// Creates the temporary file beside the target. One left by an interrupted run is removed
// and made afresh; a name taken by anything else is left alone. -1 when the folder cannot
// be written or the name is taken.
int createTemporaryFile(const std::string& name) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
    if (!isLeftoverTemporaryFile(name)) return -1;
    ::unlink(name.c_str());
  }
  return -1;
}

enum class TemporaryFile { Used, CannotCreate };

// Writes the content beside the file, flushes it to disk and renames it over the file, so
// that the file holds either its old content or the whole new one.
TemporaryFile replaceThroughTemporaryFile(const std::string& target, std::string_view content) {
  const std::string temporary = target + ".tmp";
  const int fd = createTemporaryFile(temporary);
  if (fd < 0) return TemporaryFile::CannotCreate;
  copyOwnerAndPermissions(target, fd);
  const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (written && closed && std::rename(temporary.c_str(), target.c_str()) == 0) {
    syncFolderOf(target);
  } else {
    ::unlink(temporary.c_str());
  }
  return TemporaryFile::Used;
}

// Where the folder cannot be written but the file can: open, empty and write the file
// itself. It is checked again once open, so that nothing but a regular file is emptied.
void rewriteInPlace(const std::string& target, std::string_view content) {
  const OpenedFile file(target, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY, 0666);
  if (file.isRegular() && ::ftruncate(file.fd(), 0) == 0) writeAll(file.fd(), content);
}

// Failures are not reported. A file that a rename would not keep as it is (hard links, an
// owner or group the user may not give) is rewritten in place, its old content copied first
// where the folder takes the copy.
void replaceFileContent(const std::string& target, std::string_view content) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && renameWouldNotKeep(info)) {
    // A folder that takes no copy takes no temporary file either: written in place as such.
    if (rewriteInPlaceWithCopy(target, content, {}).step == InPlaceFailure::Step::Copy) {
      rewriteInPlace(target, content);
    }
    return;
  }
  if (replaceThroughTemporaryFile(target, content) == TemporaryFile::CannotCreate) {
    rewriteInPlace(target, content);
  }
}

// Opens the state file for its lock, creating it empty when it is missing; -1 when it
// cannot be opened or is no regular file (a FIFO, a device, a folder).
int openToLock(const std::string& target) {
  OpenedFile file(target, kReadFlags);
  if (file.error() != ENOENT) return file.isRegular() ? file.release() : -1;
  OpenedFile created(target, kReadFlags | O_CREAT, 0666);
  return created.isRegular() ? created.release() : -1;
}

// Takes the lock, asking again until another start lets it go or the patience runs out.
// False when it cannot be had: a file system without locks answers at once.
bool waitForLock(int fd, std::chrono::milliseconds patience) {
  constexpr auto kPause = std::chrono::milliseconds(10);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPause);
  }
}

}  // namespace

double readStoredNumber(std::string_view bytes) {
  const std::string_view text = firstWord(skipBlanks(visibleText(bytes))).substr(0, kMaxNumberLength);
  if (text.empty()) return 0.0;
  const NumberScan scan = scanNumber(text);
  const double value =
      scan.wellFormed ? wellFormedValue(text) : digitsValue(text.substr(0, scan.fittingLength));
  return canBeDate(value) ? value : 0.0;
}

bool namesToday(double stored, std::chrono::sys_days today) {
  const double storedMilliseconds = std::round(stored * kMillisecondsPerDay);
  const double todayStart = toDayNumber(today) * kMillisecondsPerDay;
  return storedMilliseconds >= todayStart && storedMilliseconds < todayStart + 1000.0;
}

std::string stateFileContent(DayNumber today) {
  std::string digits = std::to_string(std::abs(static_cast<long long>(today)));
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  const std::string sign = today < 0 ? "-" : "";
  return sign + digits + "\r\n" + std::string(kStateFileLabel) + "\r\n";
}

bool looksLikeStateFile(std::string_view bytes) {
  std::string_view rest = skipBlanks(bytes, isLayoutBlank);
  if (rest.empty()) return true;
  const std::string_view number = firstWord(rest, isLayoutBlank);
  if (!scanNumber(number).wellFormed) return false;
  rest = skipBlanks(rest.substr(number.size()), isLayoutBlank);
  if (rest.starts_with(kStateFileLabel))
    rest = skipBlanks(rest.substr(kStateFileLabel.size()), isLayoutBlank);
  return rest.empty();
}

GateLock::GateLock(const std::string& stateFile, std::chrono::milliseconds patience) {
  fd_ = openToLock(stateFile);
  if (fd_ < 0) return;
  if (!waitForLock(fd_, patience)) release();
}

void GateLock::release() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));  // closing lets the lock go
}

bool CheckLastRun(ModuleState& state, const Clock& now) {
  // With no name there is no file: standard input is never read.
  if (state.stateFilePath.empty()) {
    state.startDate = 0;
    return namesToday(0.0, toSysDays(todayFrom(now)));
  }
  if (state.gateLock) state.gateLock->release();  // a gate run again starts afresh
  state.gateLock = std::make_shared<GateLock>(linkTarget(state.stateFilePath));
  // A FIFO or device reads as nothing, and of a long file only the start is read. Read by
  // name, not through the locked file: a start before this one may have replaced it.
  const double stored = readStoredNumber(readFilePrefix(state.stateFilePath, kStateFileReadLimit).bytes);
  state.startDate = storedDay(stored);
  const bool closed = namesToday(stored, toSysDays(todayFrom(now)));
  if (closed) state.gateLock->release();
  return closed;
}

void WriteLastRun(const ModuleState& state, const Clock& now) {
  // With no name there is no file: nothing goes to standard output.
  if (state.stateFilePath.empty()) return;
  const std::string target = linkTarget(state.stateFilePath);
  if (mayReplace(target, state.occasionsFileName))
    replaceFileContent(target, stateFileContent(todayFrom(now)));
}

}  // namespace zdarki
