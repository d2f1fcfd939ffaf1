#pragma once
// The system's own file calls that the file readers and writers need, one implementation per
// system (system_files_posix.cpp, system_files_windows.cpp). Paths are UTF-8 on every system;
// every file is opened as bytes, never as text, and never inherited by a child process.
// The calls that fail return -1 or false with errno set.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace cirrolux {

// An existing file, open for reading.
int OpenToRead(const std::string& path);

// A new file, open for writing: never an entry that is there already, nor through a link. The
// usual permissions (0666 less the umask) where the system has them.
int CreateExclusive(const std::string& path);

// A file without a name in `folder`, open for writing, that NameUnnamed gives a name once it is
// complete. errno EOPNOTSUPP (among others) where the system or the file system has none.
int OpenUnnamed(const std::string& folder);

// Names the unnamed file `fd` as `name` without replacing an entry; errno EEXIST when taken.
bool NameUnnamed(int fd, const std::string& name);

// Renames `from` to `to` without ever replacing an entry at `to`: errno EEXIST when taken.
bool RenameNoReplace(const std::string& from, const std::string& to);

// Renames `from` over `to`, replacing the file there in one step.
bool RenameReplacing(const std::string& from, const std::string& to);

bool RemoveFile(const std::string& path);

// At most `count` bytes; 0 at the end of the file.
ssize_t ReadSome(int fd, uint8_t* out, size_t count);
ssize_t WriteSome(int fd, const uint8_t* bytes, size_t count);
bool CloseFile(int fd);

// Puts what was written to `fd` on the disk.
bool SyncFile(int fd);

// Makes the folder's entries (a rename in it) lasting where the system lets a folder be synced.
void SyncFolder(const std::string& folder);

// What an open file is: a regular file with its size, or something else (a pipe, a device).
struct OpenFileKind {
  bool Regular = false;
  uint64_t Size = 0;
};
bool KindOfOpenFile(int fd, OpenFileKind& kind);

// What an entry is, not following a link: missing, a regular file (with its permission bits), or
// something else. False, errno set, when that cannot be told.
enum class EntryKind { Missing, Regular, Other };
bool KindOfEntry(const std::string& path, EntryKind& kind, unsigned& permissions);

// Gives the open file the permission bits a replaced file had (where the system has them).
bool SetPermissions(int fd, unsigned permissions);

// This process's id, and whether the process `pid` has ended for sure (false while it runs, and
// when that cannot be told).
int64_t ThisProcessId();
bool ProcessGone(int64_t pid);

}  // namespace cirrolux
