#include "platform/formats/wave_list.h"

#include "platform/errors.h"
#include "platform/formats/list_checks.h"
#include "platform/formats/list_files.h"

namespace cirrolux {

std::vector<PcmSound> DecodeWaveList(std::span<const uint8_t> bytes, const std::string& name,
                                     std::span<const WaveUse> uses) {
  std::vector<WaveListItem> items;
  try {
    items = ParseWaveList(bytes);
    CheckItemCount(items.size(), uses.size(), "sounds");
  } catch (const DataFileError& error) {
    throw DataFileError(name + ": " + error.what());
  }
  std::vector<PcmSound> waves;
  waves.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    try {
      waves.push_back(DecodeSound(items[i].Wav));
    } catch (const DataFileError& error) {
      throw DataFileError(name + ": item " + std::to_string(i) + ": " + error.what());
    }
  }
  return waves;
}

}  // namespace cirrolux
