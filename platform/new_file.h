#pragma once
// Files the game makes for the player (its screenshots) appear whole or not at all. The bytes go
// to a file that has no name yet, in the folder of the name; only once they are all written and
// on the disk does the file get its name, and never in place of an entry that is there already.
// A game killed half way through leaves no file of that name.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace cirrolux {

// How the nameless file is made: an unnamed file of the file system (O_TMPFILE, linked in when
// complete), or where the file system has none, a hidden file ".<name>.<pid>-<n>.part" beside the
// name, renamed without replacing. A killed game can leave such a hidden file behind; nothing
// counts it as the name, and it takes no number.
enum class NewFileWay { Unnamed, Hidden };

// Puts the bytes written to an open file on the disk (fsync); false when that failed.
bool SyncToDisk(int fd);

// Writes every byte of `bytes` to `fd`, then `sync`s it: the bytes are all on the disk before the
// file gets its name, even after a power cut. False, errno set, when a write or the sync failed.
bool WriteAll(int fd, std::span<const uint8_t> bytes, const std::function<bool(int fd)>& sync);

// Creates the hidden file ".<name>.<pid>-<n>.part" in the folder of `name`, new (never an entry
// that is there already, nor through a link), with the usual permissions (0666 less the umask),
// open for writing; its path goes to `hidden`. -1, errno set, when none can be made.
int CreateHiddenBeside(const std::string& name, std::string& hidden);

// Writes `bytes` as a new file called `name`. False, with nothing written, when an entry of that
// name exists or appears while the bytes are written. Raises FileCreateError ("Cannot create file
// <name>") when the file cannot be created, fully written or synced; no part of it is left under
// the name. `way` and `sync` are for tests: Unnamed falls back to Hidden by itself where it must,
// and `sync` is called once all the bytes are written and before the file has its name.
bool WriteNewFile(const std::string& name, std::span<const uint8_t> bytes,
                  NewFileWay way = NewFileWay::Unnamed,
                  const std::function<bool(int fd)>& sync = SyncToDisk);

// Removes the hidden files of the Hidden way that killed writers left in `folder`: those named
// ".<name>.<pid>-<n>.part" for a name `isName` accepts, whose process is gone. A writer that runs
// (or whose pid a new process has taken) keeps its file; any other entry stays as it is. Nothing
// is raised: a file that cannot be removed stays for the next time.
void RemoveAbandonedParts(const std::string& folder,
                          const std::function<bool(std::string_view name)>& isName);

}  // namespace cirrolux
