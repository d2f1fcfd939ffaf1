/*
 * Writes a file that appears under its name only once it is complete, never in place of an
 * existing entry. WriteNewFile first tries an unnamed file in the target's folder, which is linked
 * in after it is written and synced. Where the file system cannot do that, it falls back to a
 * hidden ".part" file beside the name, renamed without replacing. Both ways write through WriteAll
 * and report an Outcome, which tells a taken name apart from a failure and from an unsupported
 * way. RemoveAbandonedParts later deletes hidden files whose writer process is gone.
 */
#include "platform/new_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/errors.h"
#include "platform/system_files.h"
#include "platform/utf8_path.h"

namespace cirrolux {

namespace {

// Named: the file has its name; Taken: an entry of that name exists; Failed: a create or write
// failed; Unsupported: the hidden way must be tried instead.
enum class Outcome { Named, Taken, Failed, Unsupported };

using Sync = std::function<bool(int fd)>;

// Folder part of a slash-separated name: "a/b" gives "a", "/b" gives "/", "b" gives ".".
std::string FolderOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string BaseOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

Outcome WriteUnnamed(const std::string& name, std::span<const uint8_t> bytes, const Sync& sync) {
  const int fd = OpenUnnamed(FolderOf(name));
  if (fd < 0) {
    // File systems without unnamed files say so in one of these ways.
    const bool unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
    return unsupported ? Outcome::Unsupported : Outcome::Failed;
  }
  const bool written = WriteAll(fd, bytes, sync);
  int linkError = 0;
  // Only a fully written file is linked, and the link's errno is kept before CloseFile can
  // overwrite it.
  if (written && !NameUnnamed(fd, name)) linkError = errno;
  CloseFile(fd);  // an unnamed file that was not named goes with its last descriptor
  if (!written) return Outcome::Failed;
  if (linkError == 0) return Outcome::Named;
  if (linkError == EEXIST) return Outcome::Taken;
  return Outcome::Unsupported;  // no /proc, or a file system that cannot link such a file
}

// Gives the complete hidden file its name without replacing an entry.
Outcome NameHidden(const std::string& hidden, const std::string& name) {
  if (RenameNoReplace(hidden, name)) return Outcome::Named;
  return errno == EEXIST ? Outcome::Taken : Outcome::Failed;
}

bool WriteHidden(const std::string& name, std::span<const uint8_t> bytes, const Sync& sync) {
  std::string hidden;
  const int fd = CreateHiddenBeside(name, hidden);
  if (fd < 0) throw FileCreateError(name);
  const bool written = WriteAll(fd, bytes, sync);
  const bool closed = CloseFile(fd);
  const Outcome outcome = written && closed ? NameHidden(hidden, name) : Outcome::Failed;
  // Taken and Failed both remove the hidden file, so this process leaves no ".part" behind.
  if (outcome != Outcome::Named) RemoveFile(hidden);
  if (outcome == Outcome::Failed) throw FileCreateError(name);
  return outcome == Outcome::Named;
}

// The writer's pid of a hidden file's entry name, when `isName` accepts the name it was written
// for: ".<name>.<pid>-<n>.part".
std::optional<int64_t> WriterOfPart(std::string_view entry,
                                    const std::function<bool(std::string_view)>& isName) {
  constexpr std::string_view kSuffix = ".part";
  if (entry.size() <= 1 + kSuffix.size() || entry.front() != '.' || !entry.ends_with(kSuffix)) {
    return std::nullopt;
  }
  entry = entry.substr(1, entry.size() - 1 - kSuffix.size());  // "<name>.<pid>-<n>"
  // Example: ".shot.png.123-4.part" becomes "shot.png.123-4", and the last dot splits the name
  // "shot.png" from "123-4", so the pid is 123.
  const size_t dot = entry.rfind('.');
  if (dot == std::string_view::npos || !isName(entry.substr(0, dot))) return std::nullopt;
  const std::string_view tail = entry.substr(dot + 1);
  const size_t dash = tail.find('-');
  // At most nine digits, so stoll cannot overflow.
  const auto allDigits = [](std::string_view digits) {
    return !digits.empty() && digits.size() <= 9 &&
           digits.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (dash == std::string_view::npos || !allDigits(tail.substr(0, dash)) ||
      !allDigits(tail.substr(dash + 1))) {
    return std::nullopt;
  }
  const int64_t pid = std::stoll(std::string(tail.substr(0, dash)));
  if (pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace

void RemoveAbandonedParts(const std::string& folder,
                          const std::function<bool(std::string_view name)>& isName) {
  namespace fs = std::filesystem;
  std::error_code error;
  // An iteration error ends the scan quietly; nothing is raised.
  for (fs::directory_iterator it(PathOfUtf8(folder), error), end; !error && it != end;
       it.increment(error)) {
    const std::string entry = Utf8Of(it->path().filename());
    const std::optional<int64_t> writer = WriterOfPart(entry, isName);
    // Only a process that is gone for sure: another user's process stays.
    if (!writer || !ProcessGone(*writer)) continue;
    std::error_code kindError;
    // symlink_status keeps a link or folder with a matching name from being removed.
    if (it->symlink_status(kindError).type() != fs::file_type::regular) continue;
    RemoveFile(Utf8Of(it->path()));
  }
}

bool SyncToDisk(int fd) { return SyncFile(fd); }

bool WriteAll(int fd, std::span<const uint8_t> bytes, const std::function<bool(int fd)>& sync) {
  while (!bytes.empty()) {
    const ssize_t n = WriteSome(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes = bytes.subspan(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that reports zero bytes would loop for ever, so it is reported as a full disk.
      if (n == 0) errno = ENOSPC;
      return false;
    }
  }
  return sync(fd);
}

int CreateHiddenBeside(const std::string& name, std::string& hidden) {
  // Example: "out/a.png" in process 42 gives the stem "out/.a.png.42", tried as "-0.part" up to
  // "-99.part".
  const std::string stem =
      FolderOf(name) + "/." + BaseOf(name) + "." + std::to_string(ThisProcessId());
  int fd = -1;
  for (int n = 0; fd < 0 && n < 100; ++n) {
    hidden = stem + "-" + std::to_string(n) + ".part";
    fd = CreateExclusive(hidden);
    // Only an existing entry moves on to the next number; any other error stops at once with fd -1
    // and errno set.
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

bool WriteNewFile(const std::string& name, std::span<const uint8_t> bytes, NewFileWay way,
                  const Sync& sync) {
  // Only Unsupported falls through to the hidden way; every other outcome ends here.
  if (way == NewFileWay::Unnamed) {
    switch (WriteUnnamed(name, bytes, sync)) {
      case Outcome::Named: return true;
      case Outcome::Taken: return false;
      case Outcome::Failed: throw FileCreateError(name);
      case Outcome::Unsupported: break;
    }
  }
  return WriteHidden(name, bytes, sync);
}

}  // namespace cirrolux
