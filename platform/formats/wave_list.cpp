#include "platform/formats/wave_list.h"

#include "platform/errors.h"
#include "platform/formats/list_checks.h"
#include "platform/formats/list_files.h"

namespace cirrolux {

std::vector<PcmSound> DecodeWaveList(std::span<const uint8_t> bytes, const std::string& name,
                                     std::span<const WaveUse> uses) {
  // Runs a check, its error naming the file (and the item, where `where` names one).
  const auto named = [&](const std::string& where, auto&& check) {
    try {
      return check();
    } catch (const DataFileError& error) {
      throw DataFileError(name + ": " + where + error.what());
    }
  };
  const auto item = [](size_t i) { return "item " + std::to_string(i) + ": "; };
  std::vector<WaveListItem> items = named("", [&] {
    std::vector<WaveListItem> parsed = ParseWaveList(bytes);
    CheckItemCount(parsed.size(), uses.size(), "sounds");
    return parsed;
  });
  // Every sound's length from its headers, before any is decoded: the list's decoded size is
  // known, and bounded, before anything is allocated for it.
  uint64_t ns = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    ns += named(item(i), [&] { return CheckSound(items[i].Wav); });
  }
  named("", [&] { CheckListSoundTime(ns); });
  std::vector<PcmSound> waves;
  waves.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    waves.push_back(named(item(i), [&] { return DecodeSound(items[i].Wav); }));
    items[i].Wav = {};  // the file's copy goes as soon as the sound is decoded
  }
  return waves;
}

}  // namespace cirrolux
