#include "game/settings.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/errors.h"

namespace cirrolux {

Settings DecodeSettings(const uint8_t (&bytes)[8]) {
  Settings config{};
  config.GameTime = bytes[0];
  config.FullScreen = bytes[1];
  config.ExclusiveSound = bytes[2];
  config.RecoilInterval = bytes[3];
  config.MotionInterval = bytes[4];
  config.MusicOn = bytes[5];
  config.SampleRate = static_cast<uint16_t>(bytes[6] | (bytes[7] << 8));
  return config;
}

void EncodeSettings(const Settings& config, uint8_t (&bytes)[8]) {
  bytes[0] = config.GameTime;
  bytes[1] = config.FullScreen;
  bytes[2] = config.ExclusiveSound;
  bytes[3] = config.RecoilInterval;
  bytes[4] = config.MotionInterval;
  bytes[5] = config.MusicOn;
  bytes[6] = static_cast<uint8_t>(config.SampleRate & 0xFF);
  bytes[7] = static_cast<uint8_t>(config.SampleRate >> 8);
}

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

// Closes the descriptor on every way out of LoadSettings.
struct FileCloser {
  int Fd;
  ~FileCloser() { ::close(Fd); }
};

}  // namespace

void LoadSettings(const std::string& path, Settings& config) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw InOutError(RunTimeMessage(errno));
  FileCloser closer{fd};

  uint8_t bytes[8];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::read(fd, bytes + got, sizeof bytes - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw InOutError(RunTimeMessage(errno));
    }
    if (n == 0) throw InOutError("Read beyond end of file");
    got += static_cast<size_t>(n);
  }
  config = DecodeSettings(bytes);
}

}  // namespace cirrolux
