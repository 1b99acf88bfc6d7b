#pragma once
// Every change to the user's occasions file goes through here: zdarki-sheet --add, the
// lines of an address book, and the window's own commands. Two steps: the new content is
// worked out from the file's bytes as read (pure functions, in the file's own encoding and
// line ends, every other byte kept), then written in place of the file as it was read,
// never over a file that another program changed in between.
//
// Lines are numbered as the program reads them: from 1, the first line holding the days
// ahead; a line ends at CR (its LF going with it), or at LF in a file without any CR; the
// text after a Ctrl-Z is no line.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "encoding.h"
#include "text_file.h"

namespace zdarki {

// Why an edit was refused, for a front end that words it itself.
enum class Refusal {
  Line,                   // the line itself: the checker, the encoding, the reading of other lines
  LineChanged,            // the line to change or remove is no longer in the file as it was read
  OtherLinesWouldChange,  // the file's other lines would read otherwise (encoding, line ends)
};

// An edit that cannot be made: a line the checker would flag (the message names the
// field), a character the file's encoding cannot hold, a line number the file lacks, a
// line another program changed or removed. what() is the English text.
class EditRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  EditRefused(Refusal kind, int lineNumber, const std::string& text)
      : std::runtime_error(text), kind_(kind), lineNumber_(lineNumber) {}
  Refusal kind() const { return kind_; }
  int lineNumber() const { return lineNumber_; }

 private:
  Refusal kind_ = Refusal::Line;
  int lineNumber_ = 0;
};

// How lines must be written to join a file.
struct LineForm {
  FileEncoding encoding = FileEncoding::Utf8;
  std::string lineEnd = "\n";
  // A Windows-1250 file that looks like ISO-8859-2 (firstLatin2LookAlike): a person's
  // ISO-8859-2 editor would show letters written in Windows-1250 as other ones.
  bool looksLikeLatin2 = false;
};

// The form of the occasions file's bytes; UTF-8 with LF for no file (empty bytes). A file
// of ASCII alone reads the same in both encodings; it gets UTF-8, which Linux editors
// show, and which the program then also finds in it.
LineForm lineFormOf(std::string_view occasionsFileBytes);

// Whether the last line the program reads ends in a line end (an empty file has none to
// end); a line added after one that does not would join it.
bool lastLineEnded(std::string_view fileBytes);

// An occasion line (UTF-8, without a line end) as the bytes of a file of that form, its
// line end not included. Throws EditRefused when the file is Windows-1250 and the line
// holds a character the code page has no byte for (a stand-in would change the text), or
// when the file looks like ISO-8859-2 and a byte of the line is another letter there;
// `fileName` names the file in the message.
std::string lineInForm(std::string_view utf8Line, const LineForm& form, const std::string& fileName);

// The first of a line and its other forms (the same occasion under another name) that a
// file of that form can hold; the line itself when none can, so that its refusal names why.
const std::string& heldForm(const std::string& line, const std::vector<std::string>& otherForms,
                            const LineForm& form);

// Throws EditRefused unless the line is one occasion the window reads as written:
// well-formed UTF-8, no control character but the tab, and nothing the checker flags
// ("the month field: month 13 is read as 12").
void checkLineToWrite(std::string_view utf8Line);

// The occasions file as read before an edit.
struct OccasionsFileState {
  bool exists = false;
  std::string bytes;
};

// What became of one line given to addLines.
struct LineAddition {
  enum class Outcome { Added, AlreadyThere, Refused };
  std::string line;  // UTF-8, as given
  Outcome outcome = Outcome::Added;
  int existingLine = 0;  // AlreadyThere: the line holding it, as the program counts; 0: given twice
  std::string reason;    // Refused: why (EditRefused's text), UTF-8
  friend bool operator==(const LineAddition&, const LineAddition&) = default;
};

struct AddedLines {
  std::string bytes;                  // the file's new content
  std::vector<std::string> added;     // UTF-8, the lines written, in order
  std::vector<std::string> notAgain;  // UTF-8: each line already in the file, and where
  std::vector<std::string> refused;   // UTF-8: each line refused, and why
  std::vector<LineAddition> lines;    // every line given, in its order, with what became of it
};

// Adds the lines at the end of what the program reads: after a last line, which gets its
// line end first when it has none, and before a Ctrl-Z that ends the file (after it they
// would never be read). A line whose text the file already holds, or that comes twice, is
// added once. A refused line (see checkLineToWrite, lineInForm, and a line whose bytes
// would tip a Windows-1250 file into reading as UTF-8) is left out; the caller
// decides whether the rest is written. A missing or empty file becomes UTF-8 with LF and
// the look-ahead line "30" first (a file of blanks and line ends alone, whose first line
// the window cannot read, gives them up for it). `fileName` names the file in the messages.
AddedLines addLines(const OccasionsFileState& file, const std::vector<std::string>& utf8Lines,
                    const std::string& fileName);

// Line `lineNumber` (2 or more: the first holds the days ahead) given the text `utf8Line`,
// its line end and every other byte kept. Throws EditRefused.
// Both refuse a change after which the file's other lines would be read in the other
// encoding (Windows-1250 bytes that happen to form UTF-8, the last UTF-8 line removed).
std::string replaceLine(std::string_view fileBytes, int lineNumber, std::string_view utf8Line,
                        const std::string& fileName);

// The file without line `lineNumber` (2 or more) and its line end. Throws EditRefused.
std::string removeLine(std::string_view fileBytes, int lineNumber, const std::string& fileName);

// The occasions file read for an edit. `path` may be a symbolic link: the file it leads to
// is read and later written.
struct OccasionsFileSnapshot {
  std::string target;  // the file itself, after symbolic links
  OccasionsFileState state;
  // The file read, when there was one: another file put in its place is another file.
  unsigned long long device = 0, inode = 0;
};
OccasionsFileSnapshot readForEdit(const std::string& path);

// What kept a write from happening.
enum class WriteFailure {
  CannotRead,             // the file is there but cannot be opened or read (`error`)
  NotRegularFile,         // a folder, a FIFO, a device stands at its name
  CannotLock,             // the writers' lock could not be had (`error`)
  CannotCreateTemporary,  // no temporary file (or copy of the old content) beside it (`error`)
  CannotWriteTemporary,   // the new content did not reach the disk (`error`)
  ChangedMeanwhile,       // another program wrote the file after it was read
  MadeMeanwhile,          // another program made the file after it was found missing
  CannotReplace,          // the rename failed (`error`)
  FolderNotFlushed,       // written, but the folder's flush failed (`error`)
  UnsafeLink,             // a symbolic link the system would not follow: another user's, in a shared folder
};

// A write that did not happen; the file is as it was (FolderNotFlushed aside). The front
// ends word it from these facts; what() is the English text zdarki-sheet shows.
class WriteFailed : public std::runtime_error {
 public:
  WriteFailed(WriteFailure kind, std::string file, int error = 0);
  WriteFailure kind() const { return kind_; }
  const std::string& file() const { return file_; }  // the name the user knows it by
  int error() const { return error_; }               // errno, or 0

 private:
  WriteFailure kind_;
  std::string file_;
  int error_;
};

// Puts `newBytes` in place of the file read: through a temporary file beside it, flushed
// to disk and renamed over it, the folder then flushed too; the old file's owner, group,
// mode, ACLs and extended attributes are kept (a new file gets 0666 less the umask). A file
// that a rename would not keep as it is (more than one name, or an owner or group the user
// may not give a new file) is rewritten in place instead, a copy of its old content made
// and flushed beside it first and removed after. Throws WriteFailed when the file no
// longer holds what was read (another program wrote it meanwhile), or on a failure of the
// system. `displayName` names the file in the messages.
void writeEdited(const OccasionsFileSnapshot& read, std::string_view newBytes,
                 const std::string& displayName);

// What an edit makes of the file as it is now: its new content, or nothing to write.
// It may throw EditRefused.
using OccasionsEdit = std::function<std::optional<std::string>(const OccasionsFileState& now)>;

// One edit of the occasions file, taking turns with every other writer of this program:
// under a lock on the file's folder (which outlives the rename and leaves no file behind)
// the file is read as it is now, the edit applied to it and the result written as by
// writeEdited, so that no writer of this program works from a view another one has made
// old. Text editors take no lock: for them writeEdited's check that the file still holds
// what was read stays. Temporary files a killed writer left beside the file are removed
// first. The lock is held only for this call. Returns the bytes written, nothing when the
// edit gave nothing to write. Throws EditRefused (from the edit) and WriteFailed.
std::optional<std::string> editOccasionsFile(const std::string& path, const OccasionsEdit& edit);

// The line an earlier reading found at `lineNumber` with the text `utf8Text`, found again in
// the file as it is now: the same line number when it still holds that text, otherwise
// the only line that does. Throws EditRefused (Refusal::LineChanged) when no line or more
// than one other line holds it.
int findLineAgain(std::string_view fileBytes, int lineNumber, std::string_view utf8Text,
                  const std::string& fileName);

}  // namespace zdarki
