// The vCard input named on the command line, read to its end.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "dayview/text_file.h"
#include "vcard.h"

namespace zdarki {
namespace {

std::string lowerFirst(std::string text) {
  if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z')
    text.front() = static_cast<char>(text.front() - 'A' + 'a');
  return text;
}

// No address book is this large; a device that never ends (/dev/zero) stops here.
constexpr std::size_t kLargestInput = std::size_t{256} << 20;

void readToEnd(int fd, VcardInput& input) {
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      input.error = errno == EISDIR ? "is a folder" : lowerFirst(englishSystemReason(errno));
      return;
    }
    if (got == 0) return;
    input.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    if (input.bytes.size() > kLargestInput) {
      input.error = "larger than 256 MB: no address book is";
      return;
    }
  }
}

}  // namespace

VcardInput readVcardInput(const std::string& path) {
  VcardInput input;
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    input.error = errno == ENOENT ? "no such file" : lowerFirst(englishSystemReason(errno));
    return input;
  }
  readToEnd(fd, input);
  if (!standardInput) ::close(fd);
  return input;
}

}  // namespace zdarki
