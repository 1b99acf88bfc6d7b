#include "app/last_run.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "../temporary_folder.h"
#include "app/command_line.h"
#include "dayview/text_file.h"

namespace zdarki {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr DayNumber kToday = 45646;  // 20 December 2024
constexpr double kSecond = 1.0 / 86400;

const std::string kLabel(kStateFileLabel);

struct NumberCase {
  std::string bytes;
  double expected;
};

TEST(ReadStoredNumber, ReadsTheFirstNumberByTheRealNumberRules) {
  const NumberCase cases[] = {
      {"35977\r\n" + kLabel + "\r\n", 35977},
      {"3.5E1", 35},
      {"3.5e+1", 35},
      {"36526.5\r\n", 36526.5},
      {"+36526", 36526},
      {"-7", -7},
      {"35977x", 35977},  // malformed: the digits before the misfit
      {"3.5x", 35},
      {"-7x", 7},
      {"3.5E1x", 351},
      {"1e5.3", 15},
      {"3.5E", 35},  // ends before the exponent's digits
      {"35.", 35},
      {".5", 0},  // no digit before the point: the point is the first misfit
      {"--5", 0},
      {"abc", 0},
      {"", 0},
      {" \t\r\n\r\n  \t36526\r\n", 36526},  // blanks, tabs and blank lines before
      {"\0\x01\x1f"s + "36526", 36526},     // every control character is a blank
      {"\x1a"s + "36526\r\n", 0},           // Ctrl-Z first: the file ends there
      {"  \x1a"s + "36526", 0},
      {"36526\x1a"s + "99", 36526},
      {"36526 36527", 36526},  // only the first number counts
      {"36526\tabc", 36526},
      {std::string(59, '0') + "35977", 35977},  // 64 characters: all read
      {std::string(60, '0') + "35977", 3597},   // 65 characters: the last one is not read
      {"4294967295", 4294967295.0},
      {"4294967296", 0},  // too large to be a date
      {"-4294967296", 0},
      {"1E400", 0},
      {"1E-400", 0},
      {std::string(65, '9') + "x", 0},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(readStoredNumber(c.bytes), c.expected) << '"' << c.bytes << '"';
  }
}

struct GateCase {
  double stored;
  bool closes;
  const char* what;
};

TEST(NamesToday, ClosesOnlyWithinTheFirstSecondOfToday) {
  const GateCase cases[] = {
      {kToday, true, "today"},
      {kToday - 1, false, "yesterday"},
      {kToday + 1, false, "tomorrow"},
      {0, false, "nothing read"},
      {-kToday, false, "today's count negated"},
      {kToday + 0.5, false, "today at noon"},
      {kToday + 0.00001, true, "0.864 s after midnight"},
      {kToday + 0.5 * kSecond, true, "half a second after midnight"},
      {kToday + 0.9994 * kSecond, true, "rounds to 999 ms"},
      {kToday + 0.9996 * kSecond, false, "rounds to a whole second"},
      {kToday + kSecond, false, "one second after midnight"},
      {kToday - 0.0004 * kSecond, true, "rounds to midnight"},
      {kToday - 0.0006 * kSecond, false, "rounds to the last millisecond of yesterday"},
      {std::numeric_limits<double>::quiet_NaN(), false, "not a number"},
      {std::numeric_limits<double>::infinity(), false, "infinite"},
  };
  for (const GateCase& c : cases) {
    EXPECT_EQ(namesToday(c.stored, toSysDays(kToday)), c.closes) << c.what;
  }
}

TEST(StateFileContent, IsTheDayCountByTheFiveDigitPatternAndTheLabel) {
  EXPECT_EQ(stateFileContent(35977), "35977\r\nsystemowa data ostatniego uruchomienia ZDARKI.EXE\r\n");
  const struct {
    DayNumber day;
    std::string firstLine;
  } cases[] = {{0, "00000"},     {9999, "09999"},  {10000, "10000"},
               {36526, "36526"}, {99999, "99999"}, {100000, "100000"}};
  for (const auto& c : cases) {
    EXPECT_EQ(stateFileContent(c.day), c.firstLine + "\r\n" + kLabel + "\r\n") << c.day;
  }
  EXPECT_EQ(stateFileContent(kToday).size(), 58u);
}

TEST(LooksLikeStateFile, AcceptsOnlyANumberAndTheLabel) {
  const struct {
    std::string bytes;
    bool replaceable;
  } cases[] = {
      {"", true},
      {" \r\n\r\n\t", true},
      {"45646\r\n" + kLabel + "\r\n", true},
      {"45646\r\n", true},
      {"45646", true},
      {"36526.5\n" + kLabel + "\n", true},
      {"\r\n  45646 \r\n" + kLabel, true},
      {"0\r\n", true},
      {"abc\r\n", false},
      {"45646x\r\n" + kLabel + "\r\n", false},
      {"45646\r\n" + kLabel + "\r\nmore\r\n", false},
      {"45646\r\n" + kLabel + "x\r\n", false},
      {"45646\r\nsomething else\r\n", false},
      {"45646 45647\r\n", false},
      {std::string(100, '\0'), false},  // only blanks, tabs, CR and LF are blank
      {"\0\r\n"s, false},
      {"45646\r\n\0"s, false},
      {"\x0b\x0c", false},
      {"45646\r\n" + kLabel + "\r\n\x1a", false},
      {"30\r\n0000.12.24 Wigilia\r\n", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(looksLikeStateFile(c.bytes), c.replaceable) << '"' << c.bytes << '"';
  }
}

TEST(LooksLikeStateFile, RejectsTheBundledOccasionsAndNamesFiles) {
  for (const char* name : {"/data/zdarki.txt", "/data/imiona.txt"}) {
    const std::string bytes = readFileBytes(ZDARKI_SOURCE_DIR + std::string(name));
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_FALSE(looksLikeStateFile(bytes)) << name;
  }
}

// The gate and the rewrite on real files in a fresh temporary folder, the current folder.
class StateFile : public InTemporaryFolder {
 protected:
  void SetUp() override {
    InTemporaryFolder::SetUp();
    state_.occasionsFileName = "zdarki.txt";
    nameStateFile("stan.dat");
  }
  // As the command line leaves it: the name as typed, and upper-cased.
  void nameStateFile(const std::string& typed) {
    state_.stateFileName.clear();
    state_.stateFilePath.clear();
    readCommandLine({typed}, state_, [] { FAIL() << "not an option"; });
  }
  bool check() {
    return CheckLastRun(state_, [this] { return clock_; });
  }
  void rewrite() {
    WriteLastRun(state_, [this] { return clock_; });
  }

  ModuleState state_;
  double clock_ = kToday + 0.75;  // 20 December 2024, 18:00
};

TEST_F(StateFile, AMissingFileLeavesTheGateOpenAndTheRewriteCreatesIt) {
  EXPECT_FALSE(check());
  EXPECT_EQ(state_.startDate, 0);
  rewrite();
  EXPECT_EQ(readFileBytes("stan.dat"), "45646\r\n" + kLabel + "\r\n");
}

TEST_F(StateFile, TheFileIsOpenedByTheNameAsTyped) {
  rewrite();
  EXPECT_TRUE(fs::exists("stan.dat"));
  EXPECT_FALSE(fs::exists("STAN.DAT"));
  EXPECT_EQ(state_.stateFileName, "STAN.DAT");
}

TEST_F(StateFile, ASecondStartTheSameDayEndsAtTheGate) {
  rewrite();
  clock_ = kToday + 0.99;
  EXPECT_TRUE(check());
  EXPECT_EQ(state_.startDate, kToday);
}

TEST_F(StateFile, TheNextDayPassesTheGate) {
  rewrite();
  clock_ = kToday + 1.01;
  EXPECT_FALSE(check());
  EXPECT_EQ(state_.startDate, kToday);
  rewrite();
  EXPECT_EQ(readFileBytes("stan.dat"), stateFileContent(kToday + 1));
}

TEST_F(StateFile, TheRewriteReadsTheClockAgain) {
  clock_ = kToday + 0.9999;
  EXPECT_FALSE(check());
  clock_ = kToday + 1.0001;  // midnight passed during start-up
  rewrite();
  EXPECT_EQ(readFileBytes("stan.dat"), stateFileContent(kToday + 1));
}

TEST_F(StateFile, StoredContentDecidesTheGateAndIsReplaced) {
  const struct {
    std::string bytes;
    bool closes;
    DayNumber startDate;
  } cases[] = {
      {"45646\r\n" + kLabel + "\r\n", true, kToday},
      {"\r\n\r\n \t45646\r\n", true, kToday},
      {"45646.5\r\n", false, kToday},
      {"45645\r\n" + kLabel + "\r\n", false, kToday - 1},
      {"0\r\n", false, 0},
      {"", false, 0},
      {"99999999999\r\n", false, 0},  // no date: read as 0, no crash
      {"1E400\r\n", false, 0},
  };
  for (const auto& c : cases) {
    write("stan.dat", c.bytes);
    EXPECT_EQ(check(), c.closes) << c.bytes;
    EXPECT_EQ(state_.startDate, c.startDate) << c.bytes;
    rewrite();
    EXPECT_EQ(readFileBytes("stan.dat"), stateFileContent(kToday)) << c.bytes;
  }
}

TEST_F(StateFile, OtherDataIsNeverOverwritten) {
  const std::string occasions = readFileBytes(ZDARKI_SOURCE_DIR "/data/zdarki.txt");
  write("zdarki.txt", occasions);
  write("kopia.txt", occasions);
  write("list.txt", "Lista zakupów\r\nchleb\r\n");
  write("zdarki-window-only.txt", "0\r\n");
  const struct {
    std::string typed;
    std::string occasionsFile;
  } cases[] = {
      {"zdarki.txt", "zdarki.txt"},
      {"./zdarki.txt", "zdarki.txt"},
      {"kopia.txt", "zdarki.txt"},
      {"list.txt", "zdarki.txt"},
      {"zdarki-window-only.txt", "zdarki-window-only.txt"},  // the occasions file, even when short
  };
  for (const auto& c : cases) {
    nameStateFile(c.typed);
    state_.occasionsFileName = c.occasionsFile;
    const std::string before = readFileBytes(c.typed);
    EXPECT_FALSE(check()) << c.typed;
    rewrite();
    EXPECT_EQ(readFileBytes(c.typed), before) << c.typed;
  }
  for (const auto& entry : fs::directory_iterator(".")) {
    EXPECT_EQ(entry.path().extension(), ".txt") << "left behind: " << entry.path();
  }
}

TEST_F(StateFile, AFolderReadsAsZeroAndStaysAFolder) {
  fs::create_directory("stan.dat");
  EXPECT_FALSE(check());
  EXPECT_EQ(state_.startDate, 0);
  rewrite();
  EXPECT_TRUE(fs::is_directory("stan.dat"));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(StateFile, AMissingFolderIsNotReported) {
  nameStateFile("brak/stan.dat");
  EXPECT_FALSE(check());
  rewrite();
  EXPECT_FALSE(fs::exists("brak"));
}

// Whether another start could take the gate's lock on the file now.
bool lockedByAnotherStart(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return !free;
}

TEST_F(StateFile, TheGateHoldsItsLockUntilReleasedAndLetsItGoWhenItCloses) {
  EXPECT_FALSE(check());
  ASSERT_TRUE(state_.gateLock && state_.gateLock->held());
  EXPECT_TRUE(lockedByAnotherStart("stan.dat"));  // a missing file is created to be locked
  state_.gateLock->release();
  EXPECT_FALSE(lockedByAnotherStart("stan.dat"));
  rewrite();
  EXPECT_TRUE(check());  // a closed gate lets the lock go at once
  EXPECT_FALSE(state_.gateLock->held());
  EXPECT_FALSE(lockedByAnotherStart("stan.dat"));
}

// Whether the process waits for the gate's lock on the file: it holds the file open and
// sleeps between its tries, the only pause on its way through the gate.
bool waitsForTheLock(pid_t process, const fs::path& file) {
  const std::string proc = "/proc/" + std::to_string(process);
  std::ifstream call(proc + "/syscall");
  long number = -1;
  if (!(call >> number) || (number != SYS_clock_nanosleep && number != SYS_nanosleep)) return false;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(proc + "/fd", error)) {
    if (fs::read_symlink(entry.path(), error) == file) return true;
  }
  return false;
}

// What became of a start that went to the gate while this one held it.
enum class OtherStart { WaitsForTheLock, Ended, NeverArrived };

// Waits until the other start waits for the lock, or ends; a limit long enough for a
// sanitizer build on a busy machine, and free when things go right.
OtherStart watchTheOtherStart(pid_t child, const fs::path& stateFile, int& status,
                              std::chrono::steady_clock::duration limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitsForTheLock(child, stateFile)) return OtherStart::WaitsForTheLock;
    if (::waitpid(child, &status, WNOHANG) == child) return OtherStart::Ended;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return OtherStart::NeverArrived;
}

// A start that comes while another holds the gate reads the state file only once that one
// has rewritten it, and ends at the gate. Without the lock it would read the old day before
// the rewrite and open a second window. The rewrite waits until the other start is seen
// waiting for the lock: a start that came later would pass without testing it.
TEST_F(StateFile, AStartWaitsForTheOneAtTheGateAndThenEndsThere) {
  constexpr auto kLimit = std::chrono::seconds(60);
  write("stan.dat", stateFileContent(kToday - 1));
  ASSERT_FALSE(check());
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(120);
    state_.gateLock->release();  // this process's copy of the parent's file; the lock stays
    ModuleState other;
    other.occasionsFileName = "zdarki.txt";
    readCommandLine({"stan.dat"}, other, [] {});
    ::_exit(CheckLastRun(other, [] { return kToday + 0.8; }) ? 0 : 1);
  }
  int status = 0;
  const auto started = std::chrono::steady_clock::now();
  const OtherStart seen = watchTheOtherStart(child, fs::canonical("stan.dat"), status, kLimit);
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  if (seen == OtherStart::NeverArrived) ::kill(child, SIGKILL);
  rewrite();
  state_.gateLock->release();
  if (seen != OtherStart::Ended) {
    ASSERT_EQ(::waitpid(child, &status, 0), child);
  }
  ASSERT_NE(seen, OtherStart::NeverArrived)
      << "the other start did not reach the gate in " << waited.count() << " ms";
  ASSERT_NE(seen, OtherStart::Ended) << "the other start passed the gate held by this one (exit status "
                                     << WEXITSTATUS(status) << ")";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other start passed the gate";
}

// Where no lock can be had the gate works without one, and nothing waits.
TEST_F(StateFile, ALockThatCannotBeTakenNeverBlocksTheGate) {
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  fs::create_directory("folder");
  for (const std::string typed : {"fifo", "folder", "brak/stan.dat"}) {
    nameStateFile(typed);
    EXPECT_FALSE(check()) << typed;
    EXPECT_FALSE(state_.gateLock->held()) << typed;
  }
  EXPECT_TRUE(fs::is_fifo("fifo"));
  EXPECT_FALSE(fs::exists("brak"));
}

TEST_F(StateFile, ALockHeldTooLongIsGivenUp) {
  GateLock first("stan.dat");
  ASSERT_TRUE(first.held());
  const GateLock second("stan.dat", std::chrono::milliseconds(50));
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_TRUE(GateLock("stan.dat").held());
}

TEST_F(StateFile, NoNameReadsZeroAndWritesNothing) {
  nameStateFile("");
  EXPECT_FALSE(check());
  EXPECT_EQ(state_.startDate, 0);
  rewrite();
  EXPECT_EQ(fs::directory_iterator("."), fs::directory_iterator());
}

TEST_F(StateFile, TheRewriteKeepsPermissionsAndSymbolicLinks) {
  write("real.dat", "45645\r\n" + kLabel + "\r\n");
  fs::permissions("real.dat", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real.dat", "stan.dat");
  rewrite();
  EXPECT_TRUE(fs::is_symlink("stan.dat"));
  EXPECT_EQ(readFileBytes("real.dat"), stateFileContent(kToday));
  EXPECT_EQ(fs::status("real.dat").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Every situation the state file can be in, through the real gate and rewrite. Each runs in
// a child process, so that a hang ends in an alarm instead of the test run, and so that it
// can drop root: an ordinary user meets unwritable folders and read-only files that root
// writes anyway, and CI runs as root.
class StateFileSituations : public InTemporaryFolder {
 protected:
  enum class User { AsInvoked, Ordinary };
  struct Outcome {
    bool ended = false;  // within the alarm, by itself
    bool closes = false;
    DayNumber startDate = -1;
  };

  void SetUp() override {
    InTemporaryFolder::SetUp();
    if (::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      if (nobody == nullptr) GTEST_SKIP() << "no user nobody to drop root to";
      ordinaryUid_ = nobody->pw_uid;
      ordinaryGid_ = nobody->pw_gid;
    } else {
      ordinaryUid_ = ::getuid();
      ordinaryGid_ = ::getgid();
    }
  }

  // Hands a file or the folder to the ordinary user (a no-op when not root).
  void giveToOrdinaryUser(const std::string& path) const {
    if (::geteuid() == 0) {
      ASSERT_EQ(::lchown(path.c_str(), ordinaryUid_, ordinaryGid_), 0) << path;
    }
  }
  uid_t ownerOf(const std::string& path) const {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_uid : static_cast<uid_t>(-1);
  }

  // The gate, then the rewrite, for the name as typed, as the given user.
  Outcome runGateAndRewrite(const std::string& typed, User user) const {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      if (user == User::Ordinary && ::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(ordinaryGid_) != 0 || ::setuid(ordinaryUid_) != 0)) {
        ::_exit(2);
      }
      ::alarm(5);
      ModuleState state;
      state.occasionsFileName = "zdarki.txt";
      readCommandLine({typed}, state, [] {});
      const Clock clock = [] { return kToday + 0.75; };
      const bool closes = CheckLastRun(state, clock);
      WriteLastRun(state, clock);
      const std::string report = std::to_string(closes) + " " + std::to_string(state.startDate);
      const bool sent =
          ::write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
      ::_exit(sent ? 0 : 3);
    }
    ::close(channel[1]);
    char report[64] = {};
    const ssize_t got = ::read(channel[0], report, sizeof report - 1);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome outcome;
    outcome.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0 && got > 0;
    int closes = 0;
    long long startDate = -1;
    if (outcome.ended && std::sscanf(report, "%d %lld", &closes, &startDate) == 2) {
      outcome.closes = closes != 0;
      outcome.startDate = static_cast<DayNumber>(startDate);
    }
    return outcome;
  }

  // Empties the folder between situations; permissions first, so that it can be emptied.
  void clearFolder() const {
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(folder_.c_str(), 0, 0), 0);
    }
  }

  uid_t ordinaryUid_ = 0;
  gid_t ordinaryGid_ = 0;
};

std::vector<std::string> folderEntries() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using Names = std::vector<std::string>;

// A file with two names is rewritten in place: both names read the new content. A file
// with one name is replaced, and the replacement gets its extended attributes.
TEST_F(StateFile, TheRewriteKeepsHardLinksAndExtendedAttributes) {
  const std::string yesterday = stateFileContent(kToday - 1);
  write("stan.dat", yesterday);
  fs::create_hard_link("stan.dat", "druga-nazwa.dat");
  rewrite();
  EXPECT_EQ(readFileBytes("stan.dat"), stateFileContent(kToday));
  EXPECT_EQ(readFileBytes("druga-nazwa.dat"), stateFileContent(kToday));
  EXPECT_EQ(fs::hard_link_count("stan.dat"), 2U);
  EXPECT_EQ(folderEntries(), (Names{"druga-nazwa.dat", "stan.dat"}));

  fs::remove("druga-nazwa.dat");
  write("stan.dat", yesterday);
  const std::string value = "wartość";
  if (::setxattr("stan.dat", "user.zdarki", value.data(), value.size(), 0) != 0)
    GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
  rewrite();
  EXPECT_EQ(readFileBytes("stan.dat"), stateFileContent(kToday));
  std::string kept(64, '\0');
  const ssize_t got = ::getxattr("stan.dat", "user.zdarki", kept.data(), kept.size());
  ASSERT_GE(got, 0) << std::strerror(errno);
  kept.resize(static_cast<std::size_t>(got));
  EXPECT_EQ(kept, value);
}

TEST_F(StateFileSituations, EndAsDescribedWithNothingLostNoHangAndNoAbort) {
  const std::string yesterday = stateFileContent(kToday - 1);
  const std::string today = stateFileContent(kToday);
  const std::string shopping = "Lista zakupów\r\nchleb\r\n";
  const std::string hugeStart = yesterday + "and then 200 MB of other data";
  constexpr std::uintmax_t kHugeSize = 200u << 20;
  const auto makeFolderUnwritable = [this] {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  };
  const auto writeFileOfOrdinaryUser = [this](const std::string& name, const std::string& bytes,
                                              fs::perms perms) {
    write(name, bytes);
    fs::permissions(name, perms);
    giveToOrdinaryUser(name);
  };
  const auto readWrite = fs::perms::owner_read | fs::perms::owner_write;
  const auto everyoneReadWrite = readWrite | fs::perms::group_read | fs::perms::group_write |
                                 fs::perms::others_read | fs::perms::others_write;

  struct Situation {
    std::string what;
    std::function<void()> prepare;  // in the empty folder, as the test's user
    std::string typed;
    User user;
    DayNumber startDate;  // as the gate read it; the gate stays open in every situation
    std::function<void()> check;
  };
  std::vector<Situation> situations = {
      {"an ordinary user's own file in their own folder",
       [&] {
         giveToOrdinaryUser(".");
         writeFileOfOrdinaryUser("stan.dat", yesterday, readWrite);
       },
       "stan.dat", User::Ordinary, kToday - 1,
       [&] {
         EXPECT_EQ(readFileBytes("stan.dat"), today);
         EXPECT_EQ(ownerOf("stan.dat"), ordinaryUid_);
         EXPECT_EQ(fs::status("stan.dat").permissions(), readWrite);
         EXPECT_EQ(folderEntries(), Names{"stan.dat"});
       }},
      {"an ordinary user's missing file in their own folder", [&] { giveToOrdinaryUser("."); }, "stan.dat",
       User::Ordinary, 0,
       [&] {
         EXPECT_EQ(readFileBytes("stan.dat"), today);
         EXPECT_EQ(ownerOf("stan.dat"), ordinaryUid_);
       }},
      {"another user's file the user may write through its group, in the user's folder",
       [&] {
         giveToOrdinaryUser(".");
         write("stan.dat", yesterday);
         if (::geteuid() == 0) {
           ASSERT_EQ(::chown("stan.dat", 0, ordinaryGid_), 0);
         }
         fs::permissions("stan.dat", readWrite | fs::perms::group_read | fs::perms::group_write);
       },
       "stan.dat", User::Ordinary, kToday - 1,
       [&] {
         // A rename would have taken it from its owner: rewritten in place, no copy left.
         EXPECT_EQ(readFileBytes("stan.dat"), today);
         EXPECT_EQ(ownerOf("stan.dat"), ::geteuid());
         EXPECT_EQ(folderEntries(), Names{"stan.dat"});
       }},
      {"a writable file in a folder the user may not write",
       [&] {
         write("stan.dat", yesterday);
         fs::permissions("stan.dat", everyoneReadWrite);
         makeFolderUnwritable();
       },
       "stan.dat", User::Ordinary, kToday - 1,
       [&] {
         EXPECT_EQ(readFileBytes("stan.dat"), today);  // written in place
         EXPECT_EQ(folderEntries(), Names{"stan.dat"});
       }},
      {"a read-only file",
       [&] {
         giveToOrdinaryUser(".");
         writeFileOfOrdinaryUser("stan.dat", yesterday, fs::perms::owner_read);
       },
       "stan.dat", User::Ordinary, kToday - 1,
       [&] {
         EXPECT_EQ(readFileBytes("stan.dat"), yesterday);
         EXPECT_EQ(folderEntries(), Names{"stan.dat"});
       }},
      {"a dangling symbolic link", [] { fs::create_symlink("real.dat", "stan.dat"); }, "stan.dat",
       User::AsInvoked, 0,
       [&] {
         EXPECT_TRUE(fs::is_symlink("stan.dat"));
         EXPECT_EQ(readFileBytes("real.dat"), today);
         EXPECT_EQ(folderEntries(), (Names{"real.dat", "stan.dat"}));
       }},
      {"a dangling link in another folder, relative to that folder",
       [] {
         fs::create_directory("sub");
         fs::create_symlink("real.dat", "sub/stan.dat");
       },
       "sub/stan.dat", User::AsInvoked, 0,
       [&] {
         EXPECT_EQ(readFileBytes("sub/real.dat"), today);
         EXPECT_TRUE(fs::is_symlink("sub/stan.dat"));
         EXPECT_FALSE(fs::exists("real.dat"));
       }},
      {"a symbolic link to a file",
       [&] {
         write("real.dat", yesterday);
         fs::permissions("real.dat", readWrite);
         fs::create_symlink("real.dat", "stan.dat");
       },
       "stan.dat", User::AsInvoked, kToday - 1,
       [&] {
         EXPECT_TRUE(fs::is_symlink("stan.dat"));
         EXPECT_EQ(readFileBytes("real.dat"), today);
         EXPECT_EQ(fs::status("real.dat").permissions(), readWrite);
       }},
      {"a loop of symbolic links",
       [] {
         fs::create_symlink("b.dat", "stan.dat");
         fs::create_symlink("stan.dat", "b.dat");
       },
       "stan.dat", User::AsInvoked, 0,
       [&] {
         EXPECT_TRUE(fs::is_symlink("stan.dat"));
         EXPECT_EQ(folderEntries(), (Names{"b.dat", "stan.dat"}));
       }},
      {"the temporary file's name taken by other data",
       [&] {
         write("stan.dat", yesterday);
         write("stan.dat.tmp", shopping);
       },
       "stan.dat", User::AsInvoked, kToday - 1,
       [&] {
         EXPECT_EQ(readFileBytes("stan.dat"), today);  // written in place
         EXPECT_EQ(readFileBytes("stan.dat.tmp"), shopping);
       }},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("stan.dat", 0666), 0); }, "stan.dat", User::AsInvoked, 0,
       [&] {
         EXPECT_TRUE(fs::is_fifo("stan.dat"));
         EXPECT_EQ(folderEntries(), Names{"stan.dat"});
       }},
      {"/dev/zero", [] {}, "/dev/zero", User::AsInvoked, 0,
       [&] {
         EXPECT_TRUE(fs::is_character_file("/dev/zero"));
         EXPECT_EQ(folderEntries(), Names{});
       }},
      {"a huge file",
       [&] {
         write("stan.dat", hugeStart);
         fs::resize_file("stan.dat", kHugeSize);
       },
       "stan.dat", User::AsInvoked, kToday - 1,
       [&] {
         EXPECT_EQ(fs::file_size("stan.dat"), kHugeSize);
         EXPECT_EQ(readFilePrefix("stan.dat", hugeStart.size()).bytes, hugeStart);
         EXPECT_EQ(folderEntries(), Names{"stan.dat"});
       }},
      {"a state file followed by more than 4 KiB of blanks",
       [&] { write("stan.dat", yesterday + std::string(5000, ' ')); }, "stan.dat", User::AsInvoked,
       kToday - 1, [&] { EXPECT_EQ(fs::file_size("stan.dat"), yesterday.size() + 5000); }},
      {"NUL bytes", [] { write("stan.dat", std::string(100, '\0')); }, "stan.dat", User::AsInvoked, 0,
       [&] { EXPECT_EQ(readFileBytes("stan.dat"), std::string(100, '\0')); }},
      {"200 MB of NUL bytes",
       [&] {
         write("stan.dat", "");
         fs::resize_file("stan.dat", kHugeSize);
       },
       "stan.dat", User::AsInvoked, 0, [&] { EXPECT_EQ(fs::file_size("stan.dat"), kHugeSize); }},
      {"NUL bytes after the day count", [&] { write("stan.dat", yesterday + std::string(3, '\0')); },
       "stan.dat", User::AsInvoked, kToday - 1,
       [&] { EXPECT_EQ(readFileBytes("stan.dat"), yesterday + std::string(3, '\0')); }},
  };
  // A run stopped while it wrote the temporary file leaves part of it, all of it, or none.
  const std::pair<const char*, std::string> leftovers[] = {
      {"part", today.substr(0, 10)}, {"all", today}, {"none", ""}};
  for (const auto& [part, leftover] : leftovers) {
    situations.push_back({std::string("a temporary file left by an interrupted run, holding ") + part,
                          // Copied by name: clang 14 cannot capture a structured binding.
                          [&, left = leftover] {
                            write("stan.dat", yesterday);
                            write("stan.dat.tmp", left);
                          },
                          "stan.dat", User::AsInvoked, kToday - 1,
                          [&] {
                            EXPECT_EQ(readFileBytes("stan.dat"), today);
                            EXPECT_EQ(folderEntries(), Names{"stan.dat"});
                          }});
  }
  for (const Situation& situation : situations) {
    SCOPED_TRACE(situation.what);
    clearFolder();
    situation.prepare();
    const Outcome outcome = runGateAndRewrite(situation.typed, situation.user);
    EXPECT_TRUE(outcome.ended) << "hung, aborted or failed to run";
    EXPECT_FALSE(outcome.closes);
    EXPECT_EQ(outcome.startDate, situation.startDate);
    situation.check();
  }
  clearFolder();
}

}  // namespace
}  // namespace zdarki
