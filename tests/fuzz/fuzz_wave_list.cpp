// Whatever bytes data.dxw holds, the loader returns its sounds or raises DataFileError, and every
// sound it returns converts to the device's usual format as the sound device would convert it, and
// to the rates of a page's output as the browser's mixer converts it.
// Each input is loaded as it is, and again with its checksum made to fit (see fuzz_image_list).
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/list_files.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/wave_mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> sealed(data, data + size);
  cirrolux::SealList(sealed);
  for (std::span<const uint8_t> bytes : {std::span(data, size), std::span<const uint8_t>(sealed)}) {
    try {
      const auto waves = cirrolux::DecodeWaveList(bytes, "data.dxw");
      for (const cirrolux::PcmSound& wave : waves) {
        (void)cirrolux::ToDeviceFormat(wave, AUDIO_S16SYS, 2, 44100);
        for (uint32_t rate : {8000u, 48000u, 192000u}) (void)cirrolux::ToMixWave(wave, rate);
      }
    } catch (const cirrolux::DataFileError&) {
    }
  }
  return 0;
}
