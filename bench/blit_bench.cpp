// How fast a typical frame composes: about 70 colour-keyed sprites of the sizes the game draws
// (a sky, hill layers wider than the screen, clouds, targets, bushes, digits, a cursor) drawn
// onto the 800 x 600 back surface. Compared with the floor of copying just their opaque pixels
// (one memcpy per visible row) and with SDL's RLE colour-key blit of the same sprites.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/bench_timing.h"
#include "platform/sprite.h"

namespace {

using namespace cirrolux;

constexpr uint16_t kKey = 0xF81F;

// A picture of w x h cells of cw x ch, opaque where `inside` says so (cell coordinates).
Sprite Make(int cw, int ch, int columns, const std::function<bool(int, int)>& inside) {
  const int w = cw * columns;
  const int h = ch;
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      pixels[static_cast<size_t>(y) * w + x] =
          inside(x % cw, y) ? static_cast<uint16_t>(0x2104 + x * 7 + y * 131) & 0xF7DE : kKey;
    }
  }
  return MakeSprite(std::move(pixels), w, h, cw, ch, kKey, true);
}

bool Ellipse(int x, int y, int w, int h) {
  const double dx = (x + 0.5 - w / 2.0) / (w / 2.0);
  const double dy = (y + 0.5 - h / 2.0) / (h / 2.0);
  return dx * dx + dy * dy <= 1.0;
}

struct Placed {
  const Sprite* Item;
  int Pattern;
  int X, Y;
};

}  // namespace

int main() {
  std::vector<Sprite> sprites;
  sprites.push_back(Make(800, 600, 1, [](int, int) { return true; }));  // sky
  for (int layer = 0; layer < 3; ++layer) {                             // hills, 1600 wide
    const int h = 160 + 60 * layer;
    sprites.push_back(Make(1600, h, 1, [=](int x, int y) {
      return y > 40 + 30 * std::sin(x / (60.0 + 25 * layer)) + 10 * std::sin(x / 13.0);
    }));
  }
  sprites.push_back(Make(200, 90, 1, [](int x, int y) {  // cloud: three overlapping puffs
    return Ellipse(x, y, 200, 90) || Ellipse(x - 40, y + 20, 100, 70) ||
           Ellipse(x + 50, y + 10, 110, 80);
  }));
  sprites.push_back(Make(64, 48, 8, [](int x, int y) {  // target: body and wings
    return Ellipse(x - 16, y - 12, 32, 24) || (y > 14 && y < 22 && std::abs(x - 32) < 30);
  }));
  sprites.push_back(
      Make(120, 50, 1, [](int x, int y) { return Ellipse(x, y, 120, 50); }));              // bonus
  sprites.push_back(Make(48, 48, 4, [](int x, int y) { return Ellipse(x, y, 48, 48); }));  // puff
  sprites.push_back(Make(24, 32, 10, [](int x, int y) {  // digit: a ring
    return Ellipse(x, y, 24, 32) && !Ellipse(x - 6, y - 8, 12, 16);
  }));
  sprites.push_back(
      Make(16, 40, 1, [](int x, int y) { return x > 3 && x < 12 && y > 2; }));  // shell
  sprites.push_back(Make(32, 32, 1, [](int x, int y) {  // cursor: a thin crosshair
    return x == 15 || x == 16 || y == 15 || y == 16 ||
           Ellipse(x, y, 32, 32) != Ellipse(x - 2, y - 2, 28, 28);
  }));
  sprites.push_back(Make(40, 60, 1, [](int x, int y) {  // bush
    return Ellipse(x, y, 40, 40) || (y >= 35 && x > 16 && x < 24);
  }));

  std::vector<Placed> frame;
  frame.push_back({sprites.data(), 0, 0, 0});
  for (int layer = 0; layer < 3; ++layer)
    frame.push_back({&sprites[1 + layer], 0, -300 - 150 * layer, 600 - 160 - 60 * layer});
  for (int i = 0; i < 9; ++i)
    frame.push_back({&sprites[4], 0, -120 + i * 110, 20 + (i * 37) % 140});
  for (int i = 0; i < 6; ++i) frame.push_back({&sprites[5], i, 40 + i * 130, 120 + (i * 53) % 200});
  frame.push_back({&sprites[6], 0, 500, 60});
  for (int i = 0; i < 5; ++i) frame.push_back({&sprites[7], i % 4, 480 + i * 20, 40 + i * 18});
  for (int i = 0; i < 8; ++i)
    frame.push_back({&sprites[8], i, 10 + i * 26 + (i >= 5 ? 600 : 0), 8});
  for (int i = 0; i < 6; ++i) frame.push_back({&sprites[9], 0, 10 + i * 18, 550});
  for (int i = 0; i < 30; ++i)
    frame.push_back({&sprites[11], 0, -20 + i * 29, 470 + (i * 17) % 90});
  frame.push_back({&sprites[10], 0, 390, 290});
  std::printf("frame: %zu sprites\n", frame.size());

  std::vector<uint16_t> surface(size_t{800} * 600);
  const Surface16 target{surface.data(), 800, 600, 800};

  const bench::Ms spans = bench::Median(200, 20, [&] {
    for (const Placed& p : frame) DrawSprite(*p.Item, p.Pattern, p.X, p.Y, target);
  });

  // The floor: per visible row, one memcpy of as many bytes as that row has opaque pixels.
  struct Row {
    const uint16_t* Src;
    uint16_t* Dst;
    size_t Bytes;
  };
  std::vector<Row> rows;
  size_t opaqueBytes = 0;
  for (const Placed& p : frame) {
    const Sprite& s = *p.Item;
    const int column = p.Pattern % s.Columns;
    for (int cy = 0; cy < s.PatternHeight; ++cy) {
      const int ty = p.Y + cy;
      if (ty < 0 || ty >= 600) continue;
      size_t n = 0;
      for (int cx = 0; cx < s.PatternWidth; ++cx) {
        const int tx = p.X + cx;
        if (tx >= 0 && tx < 800 &&
            s.Pixels[static_cast<size_t>(cy) * s.Width +
                     static_cast<size_t>(column) * s.PatternWidth + cx] != kKey)
          ++n;
      }
      if (n == 0) continue;
      const int x0 = std::max(p.X, 0);
      rows.push_back({s.Pixels.data() + static_cast<size_t>(cy) * s.Width,
                      surface.data() + static_cast<ptrdiff_t>(ty) * 800 + x0, n * 2});
      opaqueBytes += n * 2;
    }
  }
  const bench::Ms floor = bench::Median(200, 20, [&] {
    for (const Row& r : rows) std::memcpy(r.Dst, r.Src, r.Bytes);
  });

  // SDL's RLE colour-key blit of the same cells.
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormatFrom(surface.data(), 800, 600, 16, 1600,
                                                           SDL_PIXELFORMAT_RGB565);
  std::vector<SDL_Surface*> sdlSprites;
  for (Sprite& s : sprites) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(s.Pixels.data(), s.Width, s.Height, 16,
                                                           s.Width * 2, SDL_PIXELFORMAT_RGB565);
    SDL_SetColorKey(surf, SDL_TRUE, kKey);
    SDL_SetSurfaceRLE(surf, 1);
    sdlSprites.push_back(surf);
  }
  const bench::Ms rle = bench::Median(200, 20, [&] {
    for (const Placed& p : frame) {
      const Sprite& s = *p.Item;
      SDL_Surface* src = sdlSprites[static_cast<size_t>(p.Item - sprites.data())];
      SDL_Rect from{(p.Pattern % s.Columns) * s.PatternWidth,
                    (p.Pattern / s.Columns) * s.PatternHeight, s.PatternWidth, s.PatternHeight};
      SDL_Rect to{p.X, p.Y, 0, 0};
      SDL_BlitSurface(src, &from, screen, &to);
    }
  });
  for (SDL_Surface* s : sdlSprites) SDL_FreeSurface(s);
  SDL_FreeSurface(screen);

  std::printf("opaque bytes %zu in %zu rows\n", opaqueBytes, rows.size());
  std::printf(
      "span blitter %.3f ms, memcpy floor %.3f ms (ratio %.2f), SDL RLE %.3f ms (ratio %.2f)\n",
      spans.count(), floor.count(), spans / floor, rle.count(), rle / floor);
  return 0;
}
