#pragma once
// The reading rules shared by every text file of the program: a line ends at CR, and one
// LF right after it belongs to that line end; an LF alone stays inside the line; Ctrl-Z
// (code 26) ends the file where it stands; lines have no length limit. A file that holds
// no CR at all comes from a Linux editor: there LF ends a line.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "encoding.h"

namespace zdarki {

constexpr char kEndOfFileMark = 26;

// A file that is there but cannot be read (no permission, a folder at its name, a failing
// disk): never to be taken for an empty file. what() is the English text,
// "PATH: REASON"; a front end in another language words it from path() and error().
class FileUnreadable : public std::runtime_error {
 public:
  FileUnreadable(std::string path, int error);
  const std::string& path() const { return path_; }
  int error() const { return error_; }  // errno

 private:
  std::string path_;
  int error_;
};

// The system's text for an errno in English, whatever the locale.
std::string englishSystemReason(int error);

// The whole content of a regular file; a file that cannot be opened or read (missing, a
// folder, no permission) or is no regular file (a FIFO, a device) reads as empty.
std::string readFileBytes(const std::string& path);

// The first bytes of a file, for a reader that needs only its start.
struct FilePrefix {
  std::string bytes;     // at most the limit asked for; empty when not `regular`
  bool regular = false;  // a regular file that could be opened and read
  bool whole = false;    // `bytes` is the whole file: it is no longer than the limit
};

// At most `limit` bytes from the start of a regular file; anything else (missing, a
// folder, a FIFO, a device, no permission) gives no bytes and regular == false.
FilePrefix readFilePrefix(const std::string& path, std::size_t limit);

// The bytes of a file held in memory, or bytes borrowed from elsewhere. The buffer of a
// file read by readFile goes back to a spare kept by the thread when it is destroyed: the
// next read of a file of about that size then finds memory in place, instead of fresh
// pages that the system must map and clear at every refresh of a large file.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(std::string bytes) : owned_(std::move(bytes)) {}  // implicit: sources may hand over texts
  static FileBytes borrowing(std::string_view bytes);         // bytes that outlive the object
  FileBytes(FileBytes&&) = default;
  FileBytes& operator=(FileBytes&&) = default;
  ~FileBytes();

  std::string_view view() const { return borrowed_ ? borrowedView_ : std::string_view(owned_); }
  operator std::string_view() const { return view(); }

 private:
  friend FileBytes readFile(const std::string& path);
  friend FileBytes readExistingFile(const std::string& path);
  std::string owned_;
  std::string_view borrowedView_;
  bool borrowed_ = false;
};

// As readFileBytes, into a buffer that may have served an earlier read.
FileBytes readFile(const std::string& path);

// Whether reading `path` must either give its bytes or say why it cannot: a regular file,
// a folder, or a name the folder's permissions hide. False for a missing name, a FIFO or a
// device.
bool isThereToRead(const std::string& path);

// As readFile, but a file that is there and cannot be opened or read, or is a folder,
// throws FileUnreadable; a missing file reads as empty, a FIFO or device as before.
FileBytes readExistingFile(const std::string& path);

// As readFile, the text decoded into the program's text, UTF-8 (encoding.h): a file that
// is that text as it stands (UTF-8 without a byte-order mark, or ASCII) is kept as read.
FileBytes readTextFile(const std::string& path);
// As readTextFile, over readExistingFile.
FileBytes readExistingTextFile(const std::string& path);

// The part of the bytes that the readers see: everything before the first Ctrl-Z.
std::string_view visibleText(std::string_view bytes);

// The character that ends a line in the whole file: CR, or LF in a file without any CR.
char lineEndIn(std::string_view bytes);

// Line-by-line reading over bytes that outlive the reader.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : text_(visibleText(bytes)), lineEnd_(lineEndIn(bytes)) {}

  bool atEnd() const { return pos_ >= text_.size(); }

  // The next line without its line end; an empty view at the end of the file.
  std::string_view readLine();

  // Where the next line starts, in bytes from the start of the file.
  std::size_t offset() const { return pos_; }

 private:
  std::string_view text_;
  char lineEnd_;
  std::size_t pos_ = 0;
};

// How the parts of a file's lines, as read, become the program's text: a Windows-1250 file's
// converted, a UTF-8 file's kept as they stand, or mended (each stray byte becoming U+FFFD)
// where the file holds stray bytes or may have changed since its encoding was found.
class LineDecoder {
 public:
  enum class Form { AsItStands, Cp1250, MalformedUtf8 };
  LineDecoder() = default;
  LineDecoder(Form form, bool mend) : form_(form), mend_(mend) {}

  // The part as the program's text: the part itself, or a text written into `room`.
  std::string_view decoded(std::string_view partAsRead, std::string& room) const;
  bool readsWindows1250() const { return form_ == Form::Cp1250; }

 private:
  Form form_ = Form::AsItStands;
  bool mend_ = false;
};

// Counts lines as an editor does while a reader hands out the program's lines: in a file
// whose lines end at CR, an LF alone inside a line ends a line for an editor too.
class EditorLines {
 public:
  explicit EditorLines(char lineEnd) : countsLineFeeds_(lineEnd == '\r') {}
  // The editor's number of the program's line `number`, the lines before it passed.
  int of(int number) const { return number + lineFeedsWithin_; }
  void pass(std::string_view lineAsRead);

 private:
  bool countsLineFeeds_;
  int lineFeedsWithin_ = 0;
};

// The lines of a file (either encoding) as the program's text, each decoded as it is read:
// a line of a Windows-1250 file is converted into room the reader keeps, so that a large
// file is never converted, nor held, whole; the lines of a UTF-8 file are handed out as
// they stand. The reading rules are LineReader's. The bytes are held in memory, or read
// from the file in pieces (ofFile), so that the memory a reader takes does not grow with
// the file, and a file another program cuts short or rewrites meanwhile only ends the lines
// early or gives them as that program left them. A file is read once: its encoding and line
// end are found from its first piece and checked on every further piece as the lines are
// handed out (a UTF-8 file is validated on the way, once). A reader that needs its lines as
// the whole file has them asks mustReadAgain() after the last line: seldom, a later piece
// shows another line end or encoding family than the first did, and the lines are to be
// read again (readAgain()), with the file's own.
class TextLineReader {
 public:
  TextLineReader(FileBytes fileBytes);  // implicit: a source may hand over bytes it read
  TextLineReader(std::string fileBytes) : TextLineReader(FileBytes(std::move(fileBytes))) {}
  explicit TextLineReader(std::string_view fileBytes) : TextLineReader(FileBytes::borrowing(fileBytes)) {}
  // A regular file read in pieces; a missing file, a FIFO or a device reads as empty. A
  // file that is there and cannot be opened, or a folder, throws FileUnreadable.
  static TextLineReader ofFile(const std::string& path);

  TextLineReader(TextLineReader&& other) noexcept;
  TextLineReader& operator=(TextLineReader&&) = delete;
  ~TextLineReader();

  bool atEnd();

  // The next line without its line end, valid until the next call.
  std::string_view readLine() { return decoded(readLineAsRead()); }

  // The next line as read, in the file's encoding, for a reader that decodes only the parts
  // it needs: decoded(part) is a part of the line as the program's text, valid until the
  // next call. Lines as read are Windows-1250, one byte a character, when readsWindows1250().
  std::string_view readLineAsRead();
  std::string_view decoded(std::string_view partAsRead) { return decoder().decoded(partAsRead, line_); }
  bool readsWindows1250() const {
    formConsulted_ = true;
    return form_ == Form::Cp1250;
  }
  // How the lines' parts become the program's text, for a part decoded after the reader is
  // gone: asked after mustReadAgain(), the file's own.
  LineDecoder decoder() const {
    formConsulted_ = true;
    return {form_, mendLines_};
  }
  char lineEnd() const { return lineEnd_; }

  // Reads the file to its end for its encoding and line end (its lines are no longer handed
  // out): whether the lines were read with another line end, or decoded or measured in
  // another encoding family, than the whole file has.
  bool mustReadAgain();
  // The file from its start again, read with its own encoding and line end.
  void readAgain();

 private:
  using Form = LineDecoder::Form;
  static Form formOf(const EncodingProbe& probe);
  TextLineReader() = default;

  const char* data() const { return fromFile_ ? buffer_.data() : bytes_.view().data(); }
  bool readMore();  // from the file, after the bytes not yet handed out; false at its end
  void probeNewBytes(std::size_t got);
  struct OpenFile {
    int fd = -1;
    std::size_t size = 0;
  };
  void startReading(OpenFile file);

  Form form_ = Form::AsItStands;
  char lineEnd_ = '\n';
  FileBytes bytes_;     // the bytes in memory
  std::string buffer_;  // or the piece of the file in hand
  bool fromFile_ = false;
  int fd_ = -1;       // open while the file has bytes left to read
  std::string path_;  // of a file read in pieces, to read it again
  // The bytes in hand not yet handed out, between positions of data().
  std::size_t pos_ = 0, end_ = 0;
  // The bytes read into buffer_ (after a Ctrl-Z, read for the probe alone), and whether a
  // Ctrl-Z ended the lines.
  std::size_t filled_ = 0;
  bool textEnded_ = false;
  // While the encoding or the line end may still change: the probe of the bytes read, where
  // it goes on in buffer_, and whether a CR was read.
  bool probing_ = false;
  EncodingProbe probe_;
  std::size_t probed_ = 0;
  bool holdsCr_ = false;
  bool startsWithMark_ = false;
  mutable bool formConsulted_ = false;
  // Lines a UTF-8 file's probe has not seen yet, or read again after the probe: another
  // program may have changed the file meanwhile, so they may hold stray bytes.
  bool mendLines_ = false;
  std::string line_;  // the decoded line, its room kept from line to line
};

}  // namespace zdarki
