#pragma once
// An open file descriptor that closes itself, and reading it to the end, for the readers and
// writers of files that use the system's own calls.
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/system_files.h"

namespace cirrolux {

// Closes a descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) CloseFile(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, reporting whether the close succeeded (a delayed write error shows here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return CloseFile(fd);
  }

 private:
  int fd_;
};

// Reads up to `count` bytes, fewer only at the end of the file; -1 on an error.
inline ssize_t ReadFully(int fd, uint8_t* out, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ReadSome(fd, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace cirrolux
