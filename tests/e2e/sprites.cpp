/*
 * Loads one picture of the game's image list and turns it into the pixels a 16-bit display shows,
 * so tests can find it in screenshots. PNG bytes from the parsed data.dxg go through SDL_image and
 * are reduced to RGB565. Each pixel is then widened back to 0xRRGGBB, with a mask that is false
 * where the item's transparent colour, reduced the same way, appears. SpriteMismatches compares
 * those opaque pixels against a Picture at an offset.
 */
#include "tests/e2e/sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "platform/formats/list_files.h"
#include "platform/formats/whole_file.h"

namespace cirrolux::test {

Sprite LoadSprite(int index) {
  // The list is read and parsed again on every call; at() throws std::out_of_range for an index
  // past the end, and a negative index cast to size_t does the same.
  const auto items = ParseImageList(ReadWholeFile(std::string(CIRROLUX_GAME_DIR) + "/data.dxg"));
  const auto& item = items.at(static_cast<size_t>(index));
  SDL_Surface* png =
      IMG_Load_RW(SDL_RWFromConstMem(item.Png.data(), static_cast<int>(item.Png.size())), 1);
  if (png == nullptr) throw std::runtime_error(IMG_GetError());
  SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB565, 0);
  SDL_FreeSurface(png);
  // The expansion back to 24 bits is spelled out here, apart from the game's own, so that a fault
  // in the game's cannot hide itself.
  const uint32_t k = item.TransparentColour;
  // The key is truncated to 565 like the surface, e.g. 0xFF00FF gives 31<<11 | 0 | 31 = 0xF81F, so
  // the comparison below is made on 16-bit values and any colour reducing to the key also counts
  // as transparent.
  const uint16_t key = static_cast<uint16_t>((((k >> 16) & 0xFF) >> 3) << 11 |
                                             (((k >> 8) & 0xFF) >> 2) << 5 | ((k & 0xFF) >> 3));
  Sprite sprite;
  sprite.Width = s->w;
  sprite.Height = s->h;
  for (int y = 0; y < s->h; ++y) {
    // pitch is in bytes and may exceed Width*2, so each row is found by byte offset.
    const auto* row =
        reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const uint16_t p = row[x];
      const uint32_t r = p >> 11;
      const uint32_t g = (p >> 5) & 63;
      const uint32_t b = p & 31;
      // Bits are replicated into the low end, e.g. r=31 gives 248|7=255 and r=16 gives 128|4=132.
      sprite.Rgb.push_back(((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) |
                           (b << 3 | b >> 2));
      sprite.Mask.push_back(!item.Transparent || p != key);
    }
  }
  SDL_FreeSurface(s);
  return sprite;
}

// Nothing is bounds-checked: the sprite placed at (x, y) must lie wholly inside the picture.
int SpriteMismatches(const Picture& picture, const Sprite& sprite, int x, int y) {
  int mismatches = 0;
  for (int row = 0; row < sprite.Height; ++row) {
    for (int column = 0; column < sprite.Width; ++column) {
      if (sprite.Opaque(column, row) &&
          picture.Pixel(x + column, y + row) != sprite.Pixel(column, row)) {
        ++mismatches;
      }
    }
  }
  return mismatches;
}

}  // namespace cirrolux::test
