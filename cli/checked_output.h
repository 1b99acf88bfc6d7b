#pragma once
// Standard output whose every write is checked, the last flush and the close included:
// a full disk or a closed file must not leave a cut calendar behind an exit status of 0.
#include <cstddef>
#include <streambuf>
#include <string>

namespace zdarki {

// Output leaves in pieces of about this size: large enough that a write costs little, small
// enough that a file of a million lines never holds its whole output in memory.
constexpr std::size_t kOutputPiece = std::size_t{64} * 1024;

// A stream buffer over a file descriptor that keeps the first failure of write() or
// close(); after one, nothing more is written.
class CheckedOutputBuffer : public std::streambuf {
 public:
  explicit CheckedOutputBuffer(int fd);
  CheckedOutputBuffer(const CheckedOutputBuffer&) = delete;
  CheckedOutputBuffer& operator=(const CheckedOutputBuffer&) = delete;
  ~CheckedOutputBuffer() override;

  // Writes what is left and closes the descriptor; the errno of the first failure, 0 for none.
  int finish();

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool writeOut(const char* bytes, std::size_t count);
  bool drain();

  int fd_;
  std::string buffer_;
  int error_ = 0;
  bool finished_ = false;
};

// The exit of a run whose output failed with `error` (an errno): a closed pipe ends
// quietly, any other failure is named on `err` as GNU tools name it. Always status 1.
int reportWriteError(int error, std::ostream& err);

}  // namespace zdarki
