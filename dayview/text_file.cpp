#include "text_file.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "encoding.h"
#include "whole_file.h"

namespace zdarki {
namespace {

// Reads the file into `bytes`, whose earlier content is dropped; empty when the file cannot
// be opened or read, or is not a regular file.
void readInto(const std::string& path, std::string& bytes) {
  if (readWholeFile(path, bytes).outcome != WholeFileRead::Outcome::Read) bytes.clear();
}

// Opens a file to read, refusing to take a file that is there for an empty one: -1 for a
// missing file; a FIFO or device is opened (the caller leaves it unread); a folder or a
// file that cannot be opened throws FileUnreadable.
int openExistingFile(const std::string& path, struct stat& info) {
  OpenedFile file(path, kReadFlags);
  if (file.error() == ENOENT) return -1;
  if (!file.isOpen()) throw FileUnreadable(path, file.error());
  if (file.isFolder()) throw FileUnreadable(path, EISDIR);
  info = file.info();
  return file.release();
}

FileBytes asProgramText(FileBytes file) {
  if (isTextAsItStands(file.view())) return file;
  return FileBytes(decodeFileText(file.view()));
}

// The largest buffer a FileBytes of this thread gave back; its size is kept as well, so
// that reading a file of the same size again writes no byte twice.
thread_local std::string spareBuffer;

}  // namespace

std::string readFileBytes(const std::string& path) {
  std::string bytes;
  readInto(path, bytes);
  return bytes;
}

FilePrefix readFilePrefix(const std::string& path, std::size_t limit) {
  FilePrefix prefix;
  const OpenedFile file(path, kReadFlags);
  if (!file.isRegular()) return prefix;
  prefix.regular = true;
  // One byte beyond the limit tells a file of exactly `limit` bytes from a longer one.
  prefix.bytes.resize(limit + 1);
  std::size_t filled = 0;
  while (filled < prefix.bytes.size()) {
    const ssize_t got = ::read(file.fd(), prefix.bytes.data() + filled, prefix.bytes.size() - filled);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      filled = 0;
      prefix.regular = false;  // unreadable: as a file that cannot be opened
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  prefix.whole = prefix.regular && filled <= limit;
  prefix.bytes.resize(std::min(filled, limit));
  return prefix;
}

FileBytes FileBytes::borrowing(std::string_view bytes) {
  FileBytes borrowed;
  borrowed.borrowedView_ = bytes;
  borrowed.borrowed_ = true;
  return borrowed;
}

FileBytes::~FileBytes() {
  if (owned_.capacity() > spareBuffer.capacity()) spareBuffer.swap(owned_);
}

FileBytes readFile(const std::string& path) {
  FileBytes file;
  file.owned_.swap(spareBuffer);
  readInto(path, file.owned_);
  return file;
}

bool isThereToRead(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == EACCES;
  return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

FileBytes readExistingFile(const std::string& path) {
  FileBytes file;
  file.owned_.swap(spareBuffer);
  file.owned_.clear();
  struct stat info {};
  const int fd = openExistingFile(path, info);
  if (fd < 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    return file;
  }
  const bool read = readToEnd(fd, info, file.owned_);
  const int error = errno;
  ::close(fd);
  if (!read) throw FileUnreadable(path, error);
  return file;
}

FileBytes readTextFile(const std::string& path) { return asProgramText(readFile(path)); }

FileBytes readExistingTextFile(const std::string& path) { return asProgramText(readExistingFile(path)); }

FileUnreadable::FileUnreadable(std::string path, int error)
    : std::runtime_error(path + ": " + englishSystemReason(error)), path_(std::move(path)), error_(error) {}

std::string englishSystemReason(int error) {
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  return cLocale != locale_t{} ? ::strerror_l(error, cLocale) : std::strerror(error);
}

std::string_view visibleText(std::string_view bytes) {
  const auto mark = bytes.find(kEndOfFileMark);
  return mark == std::string_view::npos ? bytes : bytes.substr(0, mark);
}

char lineEndIn(std::string_view bytes) { return bytes.find('\r') == std::string_view::npos ? '\n' : '\r'; }

std::string_view LineReader::readLine() {
  const auto start = pos_;
  auto end = text_.find(lineEnd_, start);
  if (end == std::string_view::npos) end = text_.size();
  pos_ = end;
  if (pos_ < text_.size()) {
    ++pos_;  // the line end
    if (lineEnd_ == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  }
  return text_.substr(start, end - start);
}

TextLineReader::Form TextLineReader::formOf(const EncodingProbe& probe) {
  if (probe.encoding() == FileEncoding::Cp1250)
    return probe.holdsHighBytes() ? Form::Cp1250 : Form::AsItStands;
  return probe.holdsStrayBytes() ? Form::MalformedUtf8 : Form::AsItStands;
}

TextLineReader::TextLineReader(FileBytes fileBytes) : bytes_(std::move(fileBytes)) {
  std::string_view text = bytes_.view();
  EncodingProbe probe;
  if (text.starts_with(kUtf8ByteOrderMark)) {
    probe.startsWithByteOrderMark();
    pos_ = kUtf8ByteOrderMark.size();
  }
  probe.add(text, true);
  form_ = formOf(probe);
  lineEnd_ = lineEndIn(text);
  end_ = visibleText(text).size();
  pos_ = std::min(pos_, end_);
}

TextLineReader::TextLineReader(TextLineReader&& other) noexcept
    : form_(other.form_),
      lineEnd_(other.lineEnd_),
      bytes_(std::move(other.bytes_)),
      buffer_(std::move(other.buffer_)),
      fromFile_(other.fromFile_),
      fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      pos_(other.pos_),
      end_(other.end_),
      filled_(other.filled_),
      textEnded_(other.textEnded_),
      probing_(other.probing_),
      probe_(other.probe_),
      probed_(other.probed_),
      holdsCr_(other.holdsCr_),
      startsWithMark_(other.startsWithMark_),
      formConsulted_(other.formConsulted_),
      mendLines_(other.mendLines_) {}

TextLineReader::~TextLineReader() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// The size of the pieces a file is read in: large enough that a read costs little per byte,
// small enough to stay in the processor's cache.
constexpr std::size_t kPieceSize = std::size_t{1} << 18;

// Reads as much as fits after `filled` bytes of the buffer; 0 at the end of the file or on
// a read error, which ends the file there.
std::size_t readPiece(int fd, std::string& buffer, std::size_t filled) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

}  // namespace

void TextLineReader::startReading(OpenFile file) {
  fd_ = file.fd;
  // Room for a small file whole: a buffer of the largest piece would be cleared for nothing.
  buffer_.resize(std::clamp(file.size + 1, std::size_t{64}, kPieceSize));
  pos_ = end_ = filled_ = probed_ = 0;
  textEnded_ = false;
  // The first piece fills the buffer, or is the whole file: a file that fits is surveyed
  // whole before its first line is handed out.
  while (fd_ >= 0 && filled_ < buffer_.size()) readMore();
  if (std::string_view(buffer_.data(), filled_).starts_with(kUtf8ByteOrderMark)) {
    startsWithMark_ = true;
    probe_.startsWithByteOrderMark();  // the probe counts the mark's bytes as a sequence either way
    pos_ = std::min(kUtf8ByteOrderMark.size(), end_);  // the mark is no part of the first line
  }
}

TextLineReader TextLineReader::ofFile(const std::string& path) {
  TextLineReader reader;
  reader.fromFile_ = true;
  struct stat info {};
  const int fd = openExistingFile(path, info);
  if (fd >= 0 && !S_ISREG(info.st_mode)) ::close(fd);
  if (fd < 0 || !S_ISREG(info.st_mode)) return reader;  // no bytes: empty
  reader.path_ = path;
  reader.probing_ = true;
  reader.startReading({fd, static_cast<std::size_t>(info.st_size)});
  reader.form_ = formOf(reader.probe_);
  reader.lineEnd_ = reader.holdsCr_ ? '\r' : '\n';
  // Bytes not yet probed may hold stray bytes: a line of a UTF-8 file is mended when it
  // holds some, until the probe has seen the whole file.
  reader.mendLines_ = reader.probing_ && reader.form_ == Form::AsItStands;
  return reader;
}

void TextLineReader::probeNewBytes(std::size_t got) {
  const std::string_view piece(buffer_.data() + filled_ - got, got);
  if (!holdsCr_) holdsCr_ = piece.find('\r') != std::string_view::npos;
  const std::string_view unprobed(buffer_.data() + probed_, filled_ - probed_);
  probed_ += probe_.add(unprobed, got == 0);
  if (got == 0 || (probe_.settled() && holdsCr_)) probing_ = false;
}

bool TextLineReader::readMore() {
  if (fd_ < 0) return false;
  // The bytes not yet handed out, and those the probe has yet to count, go to the front; a
  // line longer than the buffer doubles it.
  if (textEnded_ && pos_ == end_) pos_ = end_ = filled_;  // no line left to hand out
  const std::size_t keep = std::min(pos_, probing_ ? probed_ : filled_);
  std::memmove(buffer_.data(), buffer_.data() + keep, filled_ - keep);
  pos_ -= std::min(pos_, keep);
  end_ -= std::min(end_, keep);
  probed_ -= std::min(probed_, keep);
  filled_ -= keep;
  if (filled_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const std::size_t got = readPiece(fd_, buffer_, filled_);
  const std::string_view piece(buffer_.data() + filled_, got);
  // Ctrl-Z ends the lines where it stands; the probe reads on.
  if (!textEnded_) {
    const std::size_t visible = visibleText(piece).size();
    end_ = filled_ + visible;
    textEnded_ = visible < got;
  }
  filled_ += got;
  if (probing_) probeNewBytes(got);
  if (got == 0 || (textEnded_ && !probing_)) ::close(std::exchange(fd_, -1));
  return got > 0;
}

bool TextLineReader::mustReadAgain() {
  if (!fromFile_) return false;
  textEnded_ = true;
  pos_ = end_;
  while (probing_ && readMore()) {
  }
  const Form whole = formOf(probe_);
  const char wholeLineEnd = holdsCr_ ? '\r' : '\n';
  const bool familyChanged = (whole == Form::Cp1250) != (form_ == Form::Cp1250);
  const bool again = wholeLineEnd != lineEnd_ || (formConsulted_ && familyChanged);
  // The lines were read as the probe saw them: no line needs mending unless the probe found stray bytes.
  form_ = whole;
  lineEnd_ = wholeLineEnd;
  mendLines_ = false;
  return again;
}

void TextLineReader::readAgain() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  // As ofFile, with the encoding and line end the whole file was found to have.
  probing_ = false;
  formConsulted_ = false;
  mendLines_ = form_ == Form::AsItStands;  // the file may have changed since the probe read it
  struct stat info {};
  const int fd = openExistingFile(path_, info);
  if (fd >= 0 && !S_ISREG(info.st_mode)) ::close(fd);
  if (fd < 0 || !S_ISREG(info.st_mode)) {
    pos_ = end_ = filled_ = 0;  // gone meanwhile: no lines
    return;
  }
  startReading({fd, static_cast<std::size_t>(info.st_size)});
}

bool TextLineReader::atEnd() {
  while (pos_ >= end_) {
    if (!readMore()) return true;
  }
  return false;
}

std::string_view TextLineReader::readLineAsRead() {
  bool mayReadMore = true;
  for (;;) {
    const char* const bytes = data();
    // No bytes in hand may mean no buffer at all: memchr is never given a null pointer.
    const auto* found =
        pos_ < end_ ? static_cast<const char*>(std::memchr(bytes + pos_, lineEnd_, end_ - pos_)) : nullptr;
    // A CR last in hand may have its LF at the start of the next piece.
    const bool needsNextByte = found != nullptr && lineEnd_ == '\r' && found + 1 == bytes + end_;
    if ((found == nullptr || needsNextByte) && mayReadMore) {
      // Reading more moves the bytes in hand, also when it finds the end: look again.
      mayReadMore = readMore();
      continue;
    }
    const std::size_t lineEnd = found == nullptr ? end_ : static_cast<std::size_t>(found - bytes);
    const std::string_view line(bytes + pos_, lineEnd - pos_);
    pos_ = std::min(lineEnd + 1, end_);
    if (found != nullptr && lineEnd_ == '\r' && pos_ < end_ && bytes[pos_] == '\n') ++pos_;
    return line;
  }
}

std::string_view LineDecoder::decoded(std::string_view partAsRead, std::string& room) const {
  switch (form_) {
    case Form::AsItStands:
      if (!mend_ || firstMalformedUtf8(partAsRead) == std::string_view::npos) return partAsRead;
      room = wellFormedUtf8(partAsRead);
      return room;
    case Form::Cp1250:
      room.clear();
      appendCp1250AsUtf8(room, partAsRead);
      return room;
    case Form::MalformedUtf8:
      room = wellFormedUtf8(partAsRead);
      return room;
  }
  return partAsRead;
}

void EditorLines::pass(std::string_view lineAsRead) {
  if (!countsLineFeeds_ || lineAsRead.empty()) return;
  for (const char *at = lineAsRead.data(), *end = at + lineAsRead.size();
       (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr;
       ++at) {
    ++lineFeedsWithin_;
  }
}

}  // namespace zdarki
