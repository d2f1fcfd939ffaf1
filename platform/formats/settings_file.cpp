#include "platform/formats/settings_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/errors.h"

namespace cirrolux {
namespace {

std::string RunTimeMessage(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "File not found";
    case EACCES:
    case EPERM:
    case EISDIR: return "File access denied";
    default: return std::strerror(error);
  }
}

// Closes the descriptor on every way out of ReadSettingsFile.
struct FileCloser {
  int Fd;
  ~FileCloser() { ::close(Fd); }
};

}  // namespace

SettingsBytes ReadSettingsFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw InOutError(RunTimeMessage(errno));
  FileCloser closer{fd};

  SettingsBytes bytes{};
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw InOutError(RunTimeMessage(errno));
    }
    if (n == 0) throw InOutError("Read beyond end of file");
    got += static_cast<size_t>(n);
  }
  return bytes;
}

}  // namespace cirrolux
