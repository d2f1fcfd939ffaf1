// Whatever bytes data.dxw holds, the loader returns its sounds or raises DataFileError, and every
// sound it returns converts to the device's usual format as the sound device would convert it.
#include <SDL.h>

#include <cstdint>
#include <span>

#include "platform/errors.h"
#include "platform/sdl/sdl_sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto waves = cirrolux::DecodeWaveList(std::span(data, size), "data.dxw");
    for (const cirrolux::PcmSound& wave : waves) {
      (void)cirrolux::ToDeviceFormat(wave, AUDIO_S16SYS, 2, 44100);
    }
  } catch (const cirrolux::DataFileError&) {
  }
  return 0;
}
