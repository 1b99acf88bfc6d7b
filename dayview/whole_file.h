#pragma once
// Opening a file to read it whole, the one way every reader and writer of the program does
// it: open, look at what was opened (fstat), and read only a regular file. A FIFO, a device,
// a socket or a folder is closed unread, so that no reader blocks on it or reads it without
// end.
#include <fcntl.h>
#include <sys/stat.h>

#include <string>

namespace zdarki {

// The flags a file is opened with to be read: O_NONBLOCK keeps the open of a FIFO without a
// writer from waiting, O_NOCTTY keeps a terminal from becoming the program's.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// A file opened and looked at, closed when the object goes.
class OpenedFile {
 public:
  // Opens `path` with the flags (and the mode, for O_CREAT) and looks at what it opened; a
  // failed open or look leaves no file open and says why in error().
  OpenedFile(const std::string& path, int flags, mode_t mode = 0);
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  ~OpenedFile();

  bool isOpen() const { return fd_ >= 0; }
  bool isRegular() const { return isOpen() && S_ISREG(info_.st_mode); }
  bool isFolder() const { return isOpen() && S_ISDIR(info_.st_mode); }
  int fd() const { return fd_; }
  const struct stat& info() const { return info_; }
  int error() const { return error_; }  // errno of the failed open or fstat, 0 when open

  // Hands the descriptor over to the caller, who closes it.
  int release();

 private:
  int fd_ = -1;
  int error_ = 0;
  struct stat info_ {};
};

// Reads an open file from where it stands to its end into `bytes`, whose earlier content
// is dropped, in as few calls as its size allows (a regular file into a buffer of its size,
// with one byte to spare for the read that finds the end), going on after an interrupted
// read(); false on a failure, with errno set by the system.
bool readToEnd(int fd, const struct stat& info, std::string& bytes);

// What reading a whole file found.
struct WholeFileRead {
  enum class Outcome {
    Read,        // `bytes` holds the file
    Missing,     // no file of that name
    CannotOpen,  // there, but could not be opened or looked at: see `error`
    NotRegular,  // a folder, a FIFO, a device: see `info`, left unread
    CannotRead,  // opened, then a read failed: see `error`
  };
  Outcome outcome = Outcome::Missing;
  int error = 0;        // errno, for CannotOpen and CannotRead
  struct stat info {};  // what was opened, for Read and NotRegular
};

// Reads the whole of a regular file into `bytes` (its room kept from an earlier use); on
// anything but Outcome::Read, `bytes` holds nothing of worth.
WholeFileRead readWholeFile(const std::string& path, std::string& bytes);

}  // namespace zdarki
