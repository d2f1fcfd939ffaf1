// What the sound layer costs on this machine, with the game's own files from the game folder:
// rendering the music (on the audio thread, for every second played, back to back and as the
// mixer plays it), loading the module, and
// opening the sound device with its wave items rebuilt (at start and on every Alt+Enter).
//   sound_bench [music.xm [data.dxw]]
// The device opens on SDL's dummy driver unless SDL_AUDIODRIVER says otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/audio_thread.h"
#include "bench/bench_timing.h"
#include "platform/formats/whole_file.h"
#include "platform/music/music_api.h"
#include "platform/sdl/music_player.h"
#include "platform/sdl/sdl_sound.h"

int main(int argc, char** argv) {
  using namespace cirrolux;
  const std::string modulePath = argc > 1 ? argv[1] : GAME_DIR "/music.xm";
  const std::string wavesPath = argc > 2 ? argv[2] : GAME_DIR "/data.dxw";
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  try {
    const auto library = MusicLibrary::Load(MUSIC_LIBRARY);
    if (library == nullptr) throw std::runtime_error("cannot load " MUSIC_LIBRARY);
    const CirroluxMusicApi* api = library->Functions();
    const std::vector<uint8_t> bytes = ReadWholeFile(modulePath);

    CirroluxMusicModule* module = nullptr;
    const bench::Ms create = bench::Median(5, 1, [&] {
      if (module != nullptr) api->destroy(module);
      module = api->create(bytes.data(), bytes.size(), nullptr, nullptr);
    });
    if (module == nullptr) throw std::runtime_error(modulePath + ": not a module");
    api->set_repeat(module, -1);
    std::printf("music: %s, %zu bytes, loaded in %.2f ms (median)\n", modulePath.c_str(),
                bytes.size(), create.count());

    // In blocks of the mixer's buffer size, as the music hook asks for them.
    constexpr size_t kBlock = 1024;
    std::vector<int16_t> block(2 * kBlock);
    for (const int rate : {22050, 44100, 48000, 96000}) {
      const bench::Ms second = bench::Median(15, 2, [&] {
        for (size_t done = 0; done < static_cast<size_t>(rate); done += kBlock) {
          api->render(module, rate, kBlock, block.data());
        }
      });
      std::printf("  one second of music at %6d Hz: %.2f ms (median), %.2f%% of one core\n", rate,
                  second.count(), second.count() / 10.0);
    }
    api->destroy(module);

    // As the game plays it: the device at the dummy driver's real-time pace, the music in the
    // mixer's hook. Rendering in short bursts costs more than back to back above, so this is
    // the figure the game pays; the audio thread's CPU time is read from /proc.
    {
      SdlSound device;
      SdlMusicPlayer player(library);
      device.SetOpenedHandler([&] {
        player.SetFilename(modulePath);
        player.LoadModule();
        player.PlayModule(true);
      });
      device.OpenSound();
      constexpr int kSeconds = 10;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      const bench::Seconds before = bench::AudioThreadTime();
      std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
      const bench::Seconds used = bench::AudioThreadTime() - before;
      const int rate = device.DeviceRate();
      player.UnloadModule();
      device.CloseSound();
      std::printf(
          "  playing in the mixer at %d Hz for %d s: the audio thread used %.1f ms a "
          "second, %.2f%% of one core\n",
          rate, kSeconds, bench::Ms(used).count() / kSeconds, used.count() * 100 / kSeconds);
    }

    SdlSound sound;
    sound.LoadWaveList(wavesPath);
    const bench::Ms open = bench::Median(5, 1, [&] { sound.OpenSound(); });
    if (!sound.IsOpen()) throw std::runtime_error("the sound device did not open");
    std::printf("sound device: OpenSound with the items of %s rebuilt at %d Hz: %.2f ms (median)\n",
                wavesPath.c_str(), sound.DeviceRate(), open.count());
    int rate = 22050;
    const bench::Ms reopen = bench::Median(5, 1, [&] {
      rate = rate == 22050 ? 48000 : 22050;
      sound.SetPrimaryFormat(static_cast<uint32_t>(rate));
    });
    std::printf("  SetPrimaryFormat to another rate (reopen and rebuild): %.2f ms (median)\n",
                reopen.count());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
