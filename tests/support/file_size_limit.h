#pragma once
// Lowers the file-size limit for one scope, so that a write beyond it fails part-way as on a full
// disk (with SIGXFSZ ignored) or kills the writer there (with SIGXFSZ at its default). Works for
// root and for a normal user alike.
#include <sys/resource.h>

#include <csignal>

namespace cirrolux::test {

class FileSizeLimit {
 public:
  FileSizeLimit(rlim_t bytes, void (*onExceeding)(int)) {
    ok_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0 && bytes <= saved_.rlim_max;
    if (!ok_) return;
    oldHandler_ = std::signal(SIGXFSZ, onExceeding);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Ok() const { return ok_; }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = SIG_DFL;
  bool ok_ = false;
};

}  // namespace cirrolux::test
