#include "platform/system_files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace cirrolux {

namespace {

// The wide form of a UTF-8 path, for the W calls: any folder name works.
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int count = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(count), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), count);
  return wide;
}

// errno for the last failed Windows call, as the shared code tests it.
void SetErrnoFromLastError() {
  switch (::GetLastError()) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: errno = ENOENT; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: errno = EACCES; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    default: errno = EIO; break;
  }
}

// A read or write of at most what the C library's unsigned count takes.
unsigned Chunk(size_t count) {
  return static_cast<unsigned>(std::min<size_t>(count, std::numeric_limits<int>::max()));
}

}  // namespace

int OpenToRead(const std::string& path) {
  return ::_wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int CreateExclusive(const std::string& path) {
  return ::_wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

// Windows gives a file its name when it is made; the hidden file stands in.
int OpenUnnamed(const std::string& /*folder*/) {
  errno = EOPNOTSUPP;
  return -1;
}

bool NameUnnamed(int /*fd*/, const std::string& /*name*/) {
  errno = EOPNOTSUPP;
  return false;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
  if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  SetErrnoFromLastError();
  return false;
}

bool RenameReplacing(const std::string& from, const std::string& to) {
  // The C library's rename never replaces on Windows.
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), flags) != 0) return true;
  SetErrnoFromLastError();
  return false;
}

bool RemoveFile(const std::string& path) { return ::_wunlink(Wide(path).c_str()) == 0; }

ssize_t ReadSome(int fd, uint8_t* out, size_t count) { return ::_read(fd, out, Chunk(count)); }

ssize_t WriteSome(int fd, const uint8_t* bytes, size_t count) {
  return ::_write(fd, bytes, Chunk(count));
}

bool CloseFile(int fd) { return ::_close(fd) == 0; }

bool SyncFile(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle != INVALID_HANDLE_VALUE && ::FlushFileBuffers(handle) != 0) return true;
  SetErrnoFromLastError();
  return false;
}

// A folder's entries are on the disk once the write-through move has returned.
void SyncFolder(const std::string& /*folder*/) {}

bool KindOfOpenFile(int fd, OpenFileKind& kind) {
  struct _stat64 info {};
  if (::_fstat64(fd, &info) != 0) return false;
  kind.Regular = (info.st_mode & _S_IFMT) == _S_IFREG;
  kind.Size = kind.Regular ? static_cast<uint64_t>(info.st_size) : 0;
  return true;
}

bool KindOfEntry(const std::string& path, EntryKind& kind, unsigned& permissions) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) == 0) {
    SetErrnoFromLastError();
    if (errno != ENOENT) return false;
    kind = EntryKind::Missing;
    return true;
  }
  // A folder, or a link of any kind (a reparse point), is not written through.
  const DWORD other =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  kind = (data.dwFileAttributes & other) != 0 ? EntryKind::Other : EntryKind::Regular;
  permissions = 0;
  return true;
}

// Windows files carry no permission bits; the new file inherits the folder's access rules.
bool SetPermissions(int /*fd*/, unsigned /*permissions*/) { return true; }

int64_t ThisProcessId() { return ::GetCurrentProcessId(); }

bool ProcessGone(int64_t pid) {
  const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  return ended;
}

}  // namespace cirrolux
