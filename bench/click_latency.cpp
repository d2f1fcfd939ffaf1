// How long a click takes to be heard: the game runs as the player runs it (its session on the SDL
// main window, the real sound device and music player with the game's files); a second thread
// pushes left clicks into SDL's event queue at random moments, so at random phases of the audio
// buffer, and the mixer's post-mix hook notes when the buffer holding each shot's first sound is
// handed to the device. Printed: the median and 95th percentile from the push to that hand-over,
// beside the floor, one buffer period at the rate the device opened with: a sound started just
// after the mixer filled a buffer waits that long for the next.
//
// The same run counts underruns. The dummy audio driver plays a buffer by sleeping its length
// after the mixer filled it, so each buffer's lateness is the time between two hand-overs less
// that sleep: the audio thread's late wake-up plus the mixing. A double-buffered device (as SDL
// opens ALSA) underruns when a buffer comes more than one period late.
//   click_latency [--clicks N] [--buffer FRAMES] [--busy [THREADS]] [--no-music] [--vsync HZ]
// --busy keeps every core (or THREADS threads) busy meanwhile; --vsync makes the display's present
// wait for the refresh of a screen of that rate, as a graphics card with vsync does. The video
// driver is the one the environment names (x11 under Xvfb), the audio driver the dummy unless
// SDL_AUDIODRIVER says.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/audio_thread.h"
#include "bench/latency_rig.h"
#include "platform/catalogue.h"
#include "platform/formats/whole_file.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_sound.h"

namespace {

using namespace cirrolux;
using namespace cirrolux::bench;

struct Options : RigOptions {
  int Clicks = 200;
  int BufferFrames = 0;
  bool Music = true;
};

// The mixer's post-mix hook: the moment of every buffer handed over, and the buffers in which a
// shot begins. The mixer starts a wave at the beginning of the next buffer it fills.
class ShotWatch {
 public:
  explicit ShotWatch(std::vector<uint8_t> shot) : shot_(std::move(shot)) {
    handed_.reserve(kMaxBuffers);
    starts_.reserve(kMaxBuffers);
    Mix_SetPostMix(&ShotWatch::Hook, this);
  }
  ~ShotWatch() { Mix_SetPostMix(nullptr, nullptr); }
  ShotWatch(const ShotWatch&) = delete;
  ShotWatch& operator=(const ShotWatch&) = delete;

  // Read once the game has ended.
  const std::vector<Instant>& Handed() const { return handed_; }
  const std::vector<size_t>& Starts() const { return starts_; }

 private:
  static constexpr size_t kMaxBuffers = 1 << 20;
  static constexpr int kChannels = 64;

  static void SDLCALL Hook(void* user, Uint8* /*stream*/, int /*length*/) {
    auto* self = static_cast<ShotWatch*>(user);
    if (self->handed_.size() == kMaxBuffers) return;
    const size_t buffer = self->handed_.size();
    self->handed_.push_back(Now());
    // The hook runs under the mixer's lock, which the mixer's own calls take again.
    const int channels = std::min(Mix_AllocateChannels(-1), kChannels);
    for (int c = 0; c < channels; ++c) {
      const bool shot = Mix_Playing(c) != 0 && self->IsShot(Mix_GetChunk(c));
      if (shot && !self->playing_[static_cast<size_t>(c)]) self->starts_.push_back(buffer);
      self->playing_[static_cast<size_t>(c)] = shot;
    }
  }

  bool IsShot(const Mix_Chunk* chunk) const {
    return chunk != nullptr && chunk->alen == shot_.size() &&
           std::memcmp(chunk->abuf, shot_.data(), shot_.size()) == 0;
  }

  std::vector<uint8_t> shot_;
  std::vector<Instant> handed_;
  std::vector<size_t> starts_;
  std::array<bool, kChannels> playing_{};
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  ReadOptions(argc, argv,
              "click_latency [--clicks N] [--buffer FRAMES] [--busy [THREADS]] [--no-music] "
              "[--vsync HZ]",
              o, [&](const std::string& name, const char* value) {
                if (name == "--clicks" && value != nullptr) {
                  o.Clicks = std::atoi(value);
                } else if (name == "--buffer" && value != nullptr) {
                  o.BufferFrames = std::atoi(value);
                } else if (name == "--no-music" && value == nullptr) {
                  o.Music = false;
                } else {
                  return false;
                }
                return true;
              });
  return o;
}

// The shot as the device plays it, and its first frame that is not silent.
std::pair<std::vector<uint8_t>, size_t> ShotAsPlayed() {
  const std::string path = GAME_DIR "/data.dxw";
  const auto waves = DecodeWaveList(ReadWholeFile(path), path);
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
    throw std::runtime_error("the sound device did not open as 16-bit PCM");
  }
  std::vector<uint8_t> bytes = ToDeviceFormat(waves[wave::Shot], format, channels, rate);
  const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
  size_t first = 0;
  while (first * frameBytes < bytes.size() &&
         std::all_of(bytes.begin() + static_cast<ptrdiff_t>(first * frameBytes),
                     bytes.begin() + static_cast<ptrdiff_t>((first + 1) * frameBytes),
                     [](uint8_t b) { return b == 0; })) {
    ++first;
  }
  return {std::move(bytes), first};
}

}  // namespace

int main(int argc, char** argv) {
  ChooseDrivers();
  try {
    const Options options = ParseOptions(argc, argv);
    if (options.VsyncHz > 0) {
      ::setenv(SdlDisplay::kSimulateVsyncVariable, std::to_string(options.VsyncHz).c_str(), 1);
    }
    BusyCores busy(options.BusyThreads);
    RunningGame game({options.BufferFrames, options.Music});
    SdlSound& sound = game.Sound();
    if (!sound.IsOpen()) throw std::runtime_error("the sound device did not open");
    auto [shot, firstSound] = ShotAsPlayed();
    const size_t bufferFrames = static_cast<size_t>(sound.BufferFrames());
    const double rate = sound.DeviceRate();
    const Ms period = Seconds(static_cast<double>(bufferFrames) / rate);

    ShotWatch watch(std::move(shot));
    std::vector<Instant> clicks;
    Seconds cpuBefore{};
    Seconds cpuAfter{};
    Instant playStart{};
    Instant playEnd{};
    game.Play([&] {
      std::mt19937 random(20240607);
      std::uniform_real_distribution<double> pause(120.0, 260.0);
      game.PushMove(400, 200);  // aim at the sky
      Sleep(Ms(300));
      game.PushButton(SDL_BUTTON_LEFT, true);  // leaves the title, silently
      game.PushButton(SDL_BUTTON_LEFT, false);
      Sleep(Ms(300));
      cpuBefore = AudioThreadTime();
      playStart = Now();
      for (int i = 0; i < options.Clicks && game.Running(); ++i) {
        Sleep(Ms(pause(random)));
        clicks.push_back(game.PushButton(SDL_BUTTON_LEFT, true));
        game.PushButton(SDL_BUTTON_LEFT, false);
        if (i % 6 == 5) {  // the magazine is empty: reload
          Sleep(Ms(pause(random) / 2));
          game.PushButton(SDL_BUTTON_RIGHT, true);
          game.PushButton(SDL_BUTTON_RIGHT, false);
        }
      }
      Sleep(Ms(300));
      cpuAfter = AudioThreadTime();
      playEnd = Now();
    });
    const int nice = AudioThreadNice();

    // Each shot heard belongs to the latest click before it.
    const std::vector<Instant>& handed = watch.Handed();
    std::vector<Ms> latencies;
    size_t click = 0;
    for (const size_t start : watch.Starts()) {
      const size_t buffer = start + firstSound / bufferFrames;
      if (buffer >= handed.size()) break;
      while (click + 1 < clicks.size() && clicks[click + 1] < handed[buffer]) ++click;
      if (click < clicks.size() && clicks[click] < handed[buffer]) {
        latencies.emplace_back(handed[buffer] - clicks[click]);
        ++click;
      }
    }
    if (latencies.size() != clicks.size()) {
      std::fprintf(stderr, "%zu clicks, %zu shots heard\n", clicks.size(), latencies.size());
      return 1;
    }

    // Lateness of every buffer of the clicking, as a double-buffered device would see it.
    const bool paced = std::strcmp(SDL_GetCurrentAudioDriver(), "dummy") == 0;
    // The dummy device sleeps a buffer's time in whole milliseconds, rounded down.
    const std::chrono::milliseconds slept(bufferFrames * 1000 / static_cast<size_t>(rate));
    std::vector<Ms> lateness;
    for (size_t i = 1; i < handed.size(); ++i) {
      if (handed[i - 1] >= playStart && handed[i] <= playEnd) {
        lateness.emplace_back(handed[i] - handed[i - 1] - slept);
      }
    }
    size_t underruns = 0;
    for (const Ms late : lateness) underruns += late > period ? 1 : 0;

    const Ms median = Percentile(latencies, 50);
    const Ms p95 = Percentile(latencies, 95);
    std::printf(
        "click to sound (%s video, %s audio, %s renderer, present %s, music %s, %d busy "
        "threads): %zu clicks\n",
        RunningGame::VideoDriver().c_str(), SDL_GetCurrentAudioDriver(), game.Renderer().c_str(),
        game.Display().PresentWaits() ? "waits for the refresh" : "at once",
        options.Music ? "on" : "off", options.BusyThreads, latencies.size());
    std::printf("  floor: one buffer of %zu frames at %.0f Hz, %.2f ms\n", bufferFrames, rate,
                period.count());
    std::printf(
        "  click to sound: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms: "
        "%.2f and %.2f periods\n",
        median.count(), p95.count(), Percentile(latencies, 100).count(), median / period,
        p95 / period);
    if (paced) {
      std::printf(
          "  audio buffers: %zu, underruns %zu (later than one period); lateness median "
          "%.2f ms, 99.9th percentile %.2f ms, worst %.2f ms (%.2f periods)\n",
          lateness.size(), underruns, Percentile(lateness, 50).count(),
          Percentile(lateness, 99.9).count(), Percentile(lateness, 100).count(),
          Percentile(lateness, 100) / period);
    }
    std::printf("  audio thread: nice %d, %.2f%% of one core\n", nice,
                100 * (cpuAfter - cpuBefore) / (playEnd - playStart));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
