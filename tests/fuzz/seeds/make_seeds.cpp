// Writes the seed inputs of the fuzz targets, small files made by our own code:
//   FOLDER/images/: a tiny picture for every index the game draws, with their manifest, for
//   cirrolux-pack to build an image list that passes every check the game makes, so that
//   mutations start from a list the game would load;
//   FOLDER/waves/: a short WAV sound for every index the game plays and their manifest, likewise;
//   FOLDER/tiny.xm: a module of two patterns and two instruments that uses envelopes, both loop
//   kinds, both sample widths and a handful of effects, so that mutations start from every part
//   of the format.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/wav.h"
#include "platform/formats/whole_file.h"
#include "tools/music/xm_writer.h"

namespace cirrolux {
namespace {

PcmSound Ramp(uint32_t rate, uint16_t channels, int frames) {
  PcmSound sound;
  sound.SampleRate = rate;
  sound.Channels = channels;
  for (int i = 0; i < frames * channels; ++i) {
    sound.Samples.push_back(static_cast<int16_t>((i * 1031) % 20000 - 10000));
  }
  return sound;
}

std::vector<int16_t> Sine(int frames, int cycles) {
  std::vector<int16_t> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(static_cast<int16_t>(12000 * std::sin(6.283185307 * cycles * i / frames)));
  }
  return out;
}

xm::Module TinyModule() {
  xm::Module module;
  module.Name = "fuzz seed";
  module.Tracker = "cirrolux";
  module.Channels = 2;
  module.Speed = 3;
  module.Bpm = 140;
  module.Order = {0, 1, 0};

  xm::Instrument lead;
  lead.Name = "lead";
  xm::Sample sine{.Name = "sine",
                  .Frames = Sine(32, 1),
                  .LoopKind = xm::Loop::Forward,
                  .LoopStart = 0,
                  .LoopLength = 32};
  lead.Samples = {sine};
  lead.Volume = {.Enabled = true, .Points = {{0, 64}, {8, 40}, {20, 0}}, .Sustain = 1};
  lead.VibratoDepth = 4;
  lead.VibratoRate = 10;
  lead.Fadeout = 0x200;

  xm::Instrument bass;
  bass.Name = "bass";
  xm::Sample saw{.Name = "saw",
                 .Frames = Sine(24, 2),
                 .SixteenBit = false,
                 .LoopKind = xm::Loop::PingPong,
                 .LoopStart = 4,
                 .LoopLength = 16,
                 .RelativeNote = -12};
  bass.Samples = {saw};
  bass.Panning = {.Enabled = true, .Points = {{0, 0}, {6, 64}}, .LoopStart = 0, .LoopEnd = 1};
  module.Instruments = {lead, bass};

  xm::Pattern first(4, 2);
  first.At(0, 0) = {xm::Note(4, 0), 1, xm::SetVolume(48), 0x0, 0x37};  // arpeggio
  first.At(0, 1) = {xm::Note(2, 0), 2, 0, 0x4, 0x46};                  // vibrato
  first.At(1, 0) = {xm::Note(4, 7), 0, 0, 0x3, 0x20};                  // portamento to note
  first.At(2, 1) = {0, 0, 0, 0xA, 0x04};                               // volume slide
  first.At(3, 0) = {xm::kNoteOff, 0, 0, 0xF, 0x04};                    // speed
  xm::Pattern second(2, 2);
  second.At(0, 1) = {xm::Note(3, 5), 2, 0, 0xE, 0x92};  // retrigger
  second.At(1, 0) = {0, 0, 0, 0xD, 0x00};               // pattern break
  module.Patterns = {first, second};
  return module;
}

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  WriteWholeFile(path.string(), bytes);
}

void Write(const std::filesystem::path& path, const std::string& text) {
  Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// A picture `cells` patterns of 2 x 2 wide, its first pixel magenta (the transparent colour of
// every picture the game draws with one), the others in colours of their own.
void WritePicture(const std::filesystem::path& path, int cells) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2 * cells, 2, 24, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < 2; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < 2 * cells; ++x) {
      const bool key = x == 0 && y == 0;
      row[3 * x] = key ? 0xFF : static_cast<uint8_t>(40 * x);
      row[3 * x + 1] = key ? 0x00 : static_cast<uint8_t>(90 + 60 * y);
      row[3 * x + 2] = key ? 0xFF : 0x30;
    }
  }
  const int saved = IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) throw std::runtime_error(IMG_GetError());
}

void WritePictures(const std::filesystem::path& folder) {
  std::string manifest;
  for (size_t i = 0; i < kImageUses.size(); ++i) {
    const ImageUse& use = kImageUses[i];
    const int cells = std::max(use.Patterns, 1);
    const std::string file = std::to_string(i) + ".png";
    WritePicture(folder / file, cells);
    const std::string pattern = cells > 1 ? " 2 2 " : " 0 0 ";
    manifest += std::to_string(i) + " " + file + pattern +
                (use.Key == KeyColour::None ? "none" : "FF00FF") + "\n";
  }
  Write(folder / "images.txt", manifest);
}

void WriteSounds(const std::filesystem::path& folder) {
  std::string manifest;
  for (size_t i = 0; i < kWaveUses.size(); ++i) {
    const std::string file = std::to_string(i) + ".wav";
    // Both channel counts and rates from low to high.
    const uint32_t rate = i < 7 ? 8000 : 22050;
    const uint16_t channels = i % 2 == 0 ? 1 : 2;
    Write(folder / file, WriteWav(Ramp(rate, channels, 8 + static_cast<int>(i))));
    manifest += std::to_string(i) + " " + file + "\n";
  }
  Write(folder / "waves.txt", manifest);
}

}  // namespace
}  // namespace cirrolux

int main(int argc, char** argv) {
  using namespace cirrolux;
  if (argc != 2) {
    std::cerr << "usage: make_seeds FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder / "images");
    std::filesystem::create_directories(folder / "waves");
    WritePictures(folder / "images");
    WriteSounds(folder / "waves");
    Write(folder / "tiny.xm", xm::WriteXm(TinyModule()));
  } catch (const std::exception& error) {
    std::cerr << "make_seeds: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
