#include "platform/formats/whole_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "platform/formats/descriptor.h"
#include "platform/new_file.h"
#include "platform/system_files.h"
#include "platform/utf8_path.h"

namespace cirrolux {

namespace {

// The folder's entries made lasting: the rename survives a power cut.
void SyncFolderOf(const std::string& path) {
  // Built, not assigned: at -O3, gcc 12 takes assigning "." for an overlapping copy (-Wrestrict).
  const std::string parent = Utf8Of(PathOfUtf8(path).parent_path());
  SyncFolder(parent.empty() ? std::string(".") : parent);
}

}  // namespace

std::string FileTooLargeReason(uint64_t bytes) {
  return "file too large (" + std::to_string(bytes) + " bytes; at most " +
         std::to_string(kMaxWholeFileBytes) + ")";
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  const Descriptor fd(OpenToRead(path));
  if (fd.Get() < 0) throw DataFileError("Cannot open file " + path + ": " + std::strerror(errno));
  OpenFileKind kind;
  if (!KindOfOpenFile(fd.Get(), kind)) throw DataFileError(path + ": cannot read");
  std::vector<uint8_t> bytes;
  if (kind.Regular) {
    // A file's size is known at once, however large or sparse it is.
    const uint64_t size = kind.Size;
    if (size > kMaxWholeFileBytes) throw DataFileError(path + ": " + FileTooLargeReason(size));
    bytes.resize(static_cast<size_t>(size));
    // A file that grows meanwhile is read as it was when its size was checked.
    const ssize_t got = ReadFully(fd.Get(), bytes.data(), bytes.size());
    if (got < 0) throw DataFileError(path + ": cannot read");
    bytes.resize(static_cast<size_t>(got));
    return bytes;
  }
  // A pipe or a device tells no size: read it in pieces, up to the largest size allowed.
  std::vector<uint8_t> piece(size_t{1} << 20);
  for (;;) {
    const ssize_t got = ReadFully(fd.Get(), piece.data(), piece.size());
    if (got < 0) throw DataFileError(path + ": cannot read");
    bytes.insert(bytes.end(), piece.begin(), piece.begin() + got);
    if (bytes.size() > kMaxWholeFileBytes) {
      throw DataFileError(path + ": file too large (over " + std::to_string(kMaxWholeFileBytes) +
                          " bytes)");
    }
    if (static_cast<size_t>(got) < piece.size()) return bytes;
  }
}

void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
  // A link is refused as a link, whatever it leads to.
  EntryKind target = EntryKind::Missing;
  unsigned permissions = 0;
  if (!KindOfEntry(path, target, permissions)) throw FileCreateError(path, std::strerror(errno));
  if (target == EntryKind::Other) throw FileCreateError(path, "not a regular file");

  // The new bytes go to a hidden file beside the target, made as the game's screenshots are.
  std::string temporary;
  Descriptor fd(CreateHiddenBeside(path, temporary));
  if (fd.Get() < 0) throw FileCreateError(path, std::strerror(errno));
  const auto fail = [&](int error) {
    RemoveFile(temporary);
    throw FileCreateError(path, std::strerror(error));
  };
  if (target == EntryKind::Regular && !SetPermissions(fd.Get(), permissions)) fail(errno);
  if (!WriteAll(fd.Get(), bytes, SyncToDisk)) fail(errno);
  if (!fd.Close()) fail(errno);
  if (!RenameReplacing(temporary, path)) fail(errno);
  SyncFolderOf(path);
}

}  // namespace cirrolux
