#include "dayview/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "../temporary_folder.h"

namespace zdarki {
namespace {

using Outcome = WholeFileRead::Outcome;

// What a whole-file read finds for each kind of name, the outcome the occasions writer turns
// into its refusals: a FIFO and a device are left unread at once, never waited on or read
// without end; a folder is there but no file.
class WholeFiles : public InTemporaryFolder {};

TEST_F(WholeFiles, SayWhatTheyFoundForEachKindOfName) {
  write("present.txt", "30\r\n0000.12.24 Wigilia\r\n\x1A");
  write("empty.txt", "");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  std::filesystem::create_directory("folder");
  const struct {
    std::string path;
    Outcome outcome;
    std::string bytes;  // what the read leaves, for Outcome::Read
  } cases[] = {
      {"present.txt", Outcome::Read, "30\r\n0000.12.24 Wigilia\r\n\x1A"},
      {"empty.txt", Outcome::Read, ""},
      {"missing.txt", Outcome::Missing, ""},
      {"brak/missing.txt", Outcome::Missing, ""},
      {"fifo", Outcome::NotRegular, ""},
      {"/dev/zero", Outcome::NotRegular, ""},
      {"folder", Outcome::NotRegular, ""},
      {"present.txt/below", Outcome::CannotOpen, ""},
  };
  for (const auto& c : cases) {
    std::string bytes = "left from an earlier read";
    const WholeFileRead read = readWholeFile(c.path, bytes);
    EXPECT_EQ(read.outcome, c.outcome) << c.path;
    if (c.outcome == Outcome::Read) {
      EXPECT_EQ(bytes, c.bytes) << c.path;
      EXPECT_TRUE(S_ISREG(read.info.st_mode)) << c.path;
    }
  }
  std::string bytes;
  EXPECT_EQ(readWholeFile("present.txt/below", bytes).error, ENOTDIR);
  EXPECT_TRUE(S_ISDIR(readWholeFile("folder", bytes).info.st_mode));
}

TEST_F(WholeFiles, AnOpenedFileIsClosedUnlessHandedOver) {
  write("present.txt", "30\r\n");
  int kept = -1;
  int closed = -1;
  {
    OpenedFile handed("present.txt", kReadFlags);
    ASSERT_TRUE(handed.isRegular());
    kept = handed.release();
    EXPECT_FALSE(handed.isOpen());
    const OpenedFile dropped("present.txt", kReadFlags);
    closed = dropped.fd();
  }
  EXPECT_EQ(::fcntl(kept, F_GETFD), FD_CLOEXEC);  // still open, and not passed to programs started
  EXPECT_EQ(::fcntl(closed, F_GETFD), -1);
  ::close(kept);
  const OpenedFile missing("missing.txt", kReadFlags);
  EXPECT_FALSE(missing.isOpen());
  EXPECT_EQ(missing.error(), ENOENT);
}

}  // namespace
}  // namespace zdarki
