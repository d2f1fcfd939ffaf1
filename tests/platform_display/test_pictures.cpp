/*
 * Makes PNG images in memory from a per-pixel colour function, through an SDL surface and
 * SDL2_image, and reads images back through ImageMagick's convert, whose text output is parsed
 * into a ReadBack grid. FindProgram looks up the convert binary on PATH so a test can pass its
 * path to ReadWithImageMagick. On failure each function reports through ADD_FAILURE and returns an
 * empty or partly filled result instead of throwing, so the calling test goes on and shows further
 * mismatches.
 */
#include "tests/platform_display/test_pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/support/process.h"

namespace cirrolux::test {

std::vector<uint8_t> MakePng(int width, int height,
                             const std::function<uint32_t(int, int)>& colour) {
  // A 24-bit RGB surface holds three bytes a pixel in R, G, B order; each row starts `pitch` bytes
  // after the one before, which can be more than width * 3, so rows are addressed by pitch.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  if (s == nullptr) {
    ADD_FAILURE() << SDL_GetError();
    return {};
  }
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < width; ++x) {
      const uint32_t c = colour(x, y);
      // 0x00RRGGBB is split by shifts: 0x00FF8000 gives the bytes 0xFF, 0x80 and 0x00, with the
      // top byte ignored.
      row[x * 3] = static_cast<uint8_t>(c >> 16);
      row[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(c);
    }
  }
  // A memory stream cannot grow, so the buffer is made larger than the image should need: four
  // bytes a pixel plus 4096 for the PNG's headers and chunks.
  std::vector<uint8_t> buffer(static_cast<size_t>(width) * height * 4 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const int saved = IMG_SavePNG_RW(s, rw, 0);
  // The stream's position after saving is the PNG's length; it is read before SDL_RWclose, which
  // ends the stream, and it trims the buffer below.
  const Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  if (saved != 0 || size <= 0) {
    ADD_FAILURE() << "IMG_SavePNG_RW: " << SDL_GetError();
    return {};
  }
  buffer.resize(static_cast<size_t>(size));
  return buffer;
}

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  // Splits PATH at each ':'; an empty entry is skipped rather than taken as the current folder.
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = dir + "/" + name;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

ReadBack ReadWithImageMagick(const std::string& convert, const std::string& path,
                             const std::string& crop) {
  std::vector<std::string> args{path};
  // +repage drops the crop's page offset, so the cropped pixels are numbered from 0,0.
  if (!crop.empty()) args.insert(args.end(), {"-crop", crop, "+repage"});
  args.insert(args.end(), {"-depth", "8", "txt:-"});
  const ProcessResult run = RunProcess(convert, args);
  ReadBack out;
  if (run.ExitCode != 0) {
    ADD_FAILURE() << "convert failed: " << run.Err;
    return out;
  }
  // "# ImageMagick pixel enumeration: W,H,...", then one "x,y: (...)  #RRGGBB  ..." line a pixel.
  std::istringstream lines(run.Out);
  std::string line;
  std::getline(lines, line);
  // The header's size sets the pixel grid, so pixels can be placed by their own coordinates in any
  // order.
  if (std::sscanf(line.c_str(), "# ImageMagick pixel enumeration: %d,%d", &out.Width,
                  &out.Height) != 2) {
    ADD_FAILURE() << "unexpected header: " << line;
    return out;
  }
  out.Pixels.resize(static_cast<size_t>(out.Width) * out.Height);
  while (std::getline(lines, line)) {
    int x = 0;
    int y = 0;
    unsigned rgb = 0;
    const size_t hash = line.find('#');
    // A line that does not parse or lies outside the grid is reported and skipped; its pixel keeps
    // the default value.
    if (std::sscanf(line.c_str(), "%d,%d:", &x, &y) != 2 || hash == std::string::npos ||
        std::sscanf(line.c_str() + hash + 1, "%6x", &rgb) != 1 || x < 0 || y < 0 ||
        x >= out.Width || y >= out.Height) {
      ADD_FAILURE() << "unexpected line: " << line;
      continue;
    }
    // The six hex digits after '#' give the channels: "#FF8000" becomes {0xFF, 0x80, 0x00}.
    out.Pixels[static_cast<size_t>(y) * out.Width + x] = {
        static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
  }
  return out;
}

}  // namespace cirrolux::test
