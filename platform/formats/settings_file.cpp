/*
 * Opens the settings file with the system's calls, reads its first 8 bytes and turns each failure
 * into the message a player sees.
 */
#include "platform/formats/settings_file.h"

#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/formats/descriptor.h"
#include "platform/system_files.h"

namespace cirrolux {
namespace {

std::string RunTimeMessage(int error) {
  // Missing paths and refused access get fixed messages; any other error number uses the C
  // library's text for it.
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "File not found";
    case EACCES:
    case EPERM:
    case EISDIR: return "File access denied";
    default: return std::strerror(error);
  }
}

}  // namespace

SettingsBytes ReadSettingsFile(const std::string& path) {
  const Descriptor fd(OpenToRead(path));
  if (fd.Get() < 0) throw InOutError(RunTimeMessage(errno));

  SettingsBytes bytes{};
  const ssize_t got = ReadFully(fd.Get(), bytes.data(), bytes.size());
  if (got < 0) throw InOutError(RunTimeMessage(errno));
  if (static_cast<size_t>(got) < bytes.size()) throw InOutError("Read beyond end of file");
  return bytes;
}

}  // namespace cirrolux
