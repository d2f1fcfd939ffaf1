#include "platform/system_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace cirrolux {

int OpenToRead(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

int CreateExclusive(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int OpenUnnamed(const std::string& folder) {
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool NameUnnamed(int fd, const std::string& name) {
  // Linking fails when the name is taken: it never replaces anything.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE  // Linux's C library; elsewhere (the browser's) only the second name
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
#endif
  // A file system that cannot rename without replacing may still make a second name.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool RenameReplacing(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

ssize_t ReadSome(int fd, uint8_t* out, size_t count) { return ::read(fd, out, count); }

ssize_t WriteSome(int fd, const uint8_t* bytes, size_t count) { return ::write(fd, bytes, count); }

bool CloseFile(int fd) { return ::close(fd) == 0; }

bool SyncFile(int fd) { return ::fsync(fd) == 0; }

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool KindOfOpenFile(int fd, OpenFileKind& kind) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  kind.Regular = S_ISREG(info.st_mode);
  kind.Size = kind.Regular ? static_cast<uint64_t>(info.st_size) : 0;
  return true;
}

bool KindOfEntry(const std::string& path, EntryKind& kind, unsigned& permissions) {
  // lstat: a link is an entry of its own kind, whatever it leads to.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return false;
    kind = EntryKind::Missing;
    return true;
  }
  kind = S_ISREG(info.st_mode) ? EntryKind::Regular : EntryKind::Other;
  permissions = info.st_mode & 07777;
  return true;
}

bool SetPermissions(int fd, unsigned permissions) {
  return ::fchmod(fd, static_cast<mode_t>(permissions)) == 0;
}

int64_t ThisProcessId() { return ::getpid(); }

bool ProcessGone(int64_t pid) {
  // Another user's process answers EPERM: it runs.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace cirrolux
