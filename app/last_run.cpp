#include "last_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "clock.h"
#include "dayview/text_file.h"

namespace zdarki {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxNumberLength = 64;
constexpr double kFirstNonDate = 4294967296.0;  // 2^32 days: no date text exists for it
constexpr double kMillisecondsPerDay = 86400000.0;

// Blanks, tabs, line breaks and every other control character, Ctrl-Z included.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  return text.substr(start);
}

// The characters up to the next blank.
std::string_view firstWord(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && !isBlank(text[end])) ++end;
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

// A file that is there must be a regular file we may read (to see what it holds) and
// write (a read-only state file stays as it is, as with a plain rewrite).
bool mayOpenForRewrite(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return true;
  return status.type() == fs::file_type::regular && ::access(path.c_str(), R_OK | W_OK) == 0;
}

bool mayReplace(const ModuleState& state) {
  if (isSameFile(state.stateFilePath, state.occasionsFileName)) return false;
  return mayOpenForRewrite(state.stateFilePath) && looksLikeStateFile(readFileBytes(state.stateFilePath));
}

// The file the name leads to: a symbolic link keeps pointing at the rewritten file.
std::string resolvedTarget(const std::string& path) {
  std::error_code error;
  const fs::path target = fs::canonical(path, error);
  return error ? path : target.string();
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The new file gets the old one's permissions; a new one the usual 0666 less the umask.
void copyPermissions(const std::string& from, int toFd) {
  struct stat old {};
  if (::stat(from.c_str(), &old) == 0) ::fchmod(toFd, old.st_mode & 07777);
}

// Writes the content beside the file and renames it over the file, so that the file
// always holds either its old content or the whole new one. Failures are not reported.
void replaceFileContent(const std::string& path, std::string_view content) {
  const std::string target = resolvedTarget(path);
  const std::string temporary = target + "." + std::to_string(::getpid()) + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return;
  copyPermissions(target, fd);
  const bool written = writeAll(fd, content);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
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

bool namesToday(double stored, DayNumber today) {
  const double storedMilliseconds = std::round(stored * kMillisecondsPerDay);
  const double todayStart = today * kMillisecondsPerDay;
  return storedMilliseconds >= todayStart && storedMilliseconds < todayStart + 1000.0;
}

std::string stateFileContent(DayNumber today) {
  std::string digits = std::to_string(std::abs(static_cast<long long>(today)));
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  const std::string sign = today < 0 ? "-" : "";
  return sign + digits + "\r\n" + std::string(kStateFileLabel) + "\r\n";
}

bool looksLikeStateFile(std::string_view bytes) {
  std::string_view rest = skipBlanks(bytes);
  if (rest.empty()) return true;
  const std::string_view number = firstWord(rest);
  if (!scanNumber(number).wellFormed) return false;
  rest = skipBlanks(rest.substr(number.size()));
  if (rest.starts_with(kStateFileLabel)) rest = skipBlanks(rest.substr(kStateFileLabel.size()));
  return rest.empty();
}

bool CheckLastRun(ModuleState& state, const Clock& now) {
  // With no name there is no file: standard input is never read.
  const double stored =
      state.stateFilePath.empty() ? 0.0 : readStoredNumber(readFileBytes(state.stateFilePath));
  state.startDate = storedDay(stored);
  return namesToday(stored, todayFrom(now));
}

void WriteLastRun(const ModuleState& state, const Clock& now) {
  // With no name there is no file: nothing goes to standard output.
  if (state.stateFilePath.empty() || !mayReplace(state)) return;
  replaceFileContent(state.stateFilePath, stateFileContent(todayFrom(now)));
}

}  // namespace zdarki
