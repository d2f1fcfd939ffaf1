// Whatever bytes config.dat holds, the loader returns a record or raises its input/output error.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/settings.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kPath = "/tmp/cirrolux-fuzz-config-" + std::to_string(getpid());
  std::FILE* file = std::fopen(kPath.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  cirrolux::Settings config = cirrolux::DefaultSettings();
  try {
    cirrolux::LoadSettings(kPath, config);
  } catch (const cirrolux::InOutError&) {
  }
  std::remove(kPath.c_str());
  return 0;
}
