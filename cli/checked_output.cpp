#include "checked_output.h"

#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string_view>

#include "dayview/text_file.h"

namespace zdarki {

CheckedOutputBuffer::CheckedOutputBuffer(int fd) : fd_(fd) { buffer_.reserve(kOutputPiece); }

CheckedOutputBuffer::~CheckedOutputBuffer() { finish(); }

bool CheckedOutputBuffer::writeOut(const char* bytes, std::size_t count) {
  while (count > 0 && error_ == 0) {
    const ssize_t written = ::write(fd_, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // write() gives 0 for a count above 0 only on exotic devices: take it as no room.
      error_ = written < 0 ? errno : ENOSPC;
      break;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return error_ == 0;
}

bool CheckedOutputBuffer::drain() {
  const bool written = writeOut(buffer_.data(), buffer_.size());
  buffer_.clear();
  return written;
}

CheckedOutputBuffer::int_type CheckedOutputBuffer::overflow(int_type ch) {
  if (error_ != 0 || finished_) return traits_type::eof();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  buffer_ += traits_type::to_char_type(ch);
  if (buffer_.size() >= kOutputPiece && !drain()) return traits_type::eof();
  return ch;
}

std::streamsize CheckedOutputBuffer::xsputn(const char* text, std::streamsize count) {
  if (error_ != 0 || finished_) return 0;
  const auto size = static_cast<std::size_t>(count);
  // A large piece (the JSON writer's) goes out as it is, after what was kept before it.
  if (size >= kOutputPiece) return drain() && writeOut(text, size) ? count : 0;
  buffer_.append(text, size);
  if (buffer_.size() >= kOutputPiece && !drain()) return 0;
  return count;
}

int CheckedOutputBuffer::sync() { return drain() ? 0 : -1; }

int CheckedOutputBuffer::finish() {
  if (finished_) return error_;
  finished_ = true;
  drain();
  // close() reports what a network file system or a full disk kept back until now.
  if (::close(fd_) != 0 && error_ == 0 && errno != EINTR) error_ = errno;
  return error_;
}

int reportWriteError(int error, std::ostream& err) {
  if (error != EPIPE) err << "zdarki-sheet: write error: " << englishSystemReason(error) << "\n";
  return 1;
}

}  // namespace zdarki
