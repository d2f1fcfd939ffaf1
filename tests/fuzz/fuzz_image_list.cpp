// Whatever bytes data.dxg holds, the loader returns its pictures or raises DataFileError.
#include <cstdint>
#include <span>

#include "platform/errors.h"
#include "platform/sdl/image_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto sprites = cirrolux::DecodeImageList(std::span(data, size), "data.dxg");
    (void)sprites;
  } catch (const cirrolux::DataFileError&) {
  }
  return 0;
}
