#include "platform/formats/module_file.h"

#include <fstream>

namespace cirrolux {

namespace {

constexpr std::streamoff kMaxModuleBytes = 64 << 20;  // far more than any module the game plays

}  // namespace

bool ReadModuleFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxModuleBytes) return false;
  in.seekg(0);
  bytes.resize(static_cast<size_t>(size));
  // At most kMaxModuleBytes: it fits the 32-bit stream sizes of wasm too.
  return static_cast<bool>(
      in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)));
}

}  // namespace cirrolux
