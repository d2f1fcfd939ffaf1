#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/wav.h"
#include "platform/formats/whole_file.h"
#include "platform/sdl/termination.h"

namespace cirrolux {

namespace {

// The device opens at this rate and may grant its own instead; the game then asks for its rate.
constexpr int kFirstRate = MIX_DEFAULT_FREQUENCY;
// Rates the mixer and the music renderer handle. SDL_mixer accepts far stranger ones (a device
// opened at 1 Hz hangs when it closes), so nothing outside this range reaches it.
constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44100 Hz: a shot is heard at once
constexpr int kChannels = 16;        // voices for sound effects; the music has its own hook

// A wave item in the device's format, as the mixer plays it. The chunk points into `bytes`.
struct DeviceWave {
  std::vector<uint8_t> Bytes;
  Mix_Chunk* Chunk = nullptr;
};

// What the last start on a channel was, to find the oldest voice when every channel is busy.
struct Voice {
  int Item = -1;
  uint64_t Started = 0;
};

}  // namespace

// SDL_AudioStream would do as well, but SDL 2.26 drops the end of a resampled sound when it is
// flushed.
std::vector<uint8_t> ToDeviceFormat(const PcmSound& sound, uint16_t format, int channels,
                                    int rate) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(sound.Channels),
                        static_cast<int>(sound.SampleRate), format, static_cast<Uint8>(channels),
                        rate) < 0) {
    return {};
  }
  const size_t inBytes = sound.Samples.size() * sizeof(int16_t);
  std::vector<uint8_t> out(inBytes * static_cast<size_t>(cvt.len_mult));
  if (inBytes == 0) return out;
  std::memcpy(out.data(), sound.Samples.data(), inBytes);
  cvt.buf = out.data();
  cvt.len = static_cast<int>(inBytes);
  if (SDL_ConvertAudio(&cvt) != 0) return {};
  // The converter wants room for the largest step of its work, a few times the result when the
  // rate rises: the kept copy is exactly as large as the sound.
  return std::vector<uint8_t>(out.begin(), out.begin() + cvt.len_cvt);
}

struct SdlSound::Impl {
  bool AudioStarted = false;  // the SDL audio subsystem, held while the device is wanted
  bool Open = false;
  bool Exclusive = false;
  int BufferFrames = kBufferFrames;
  int Rate = 0;
  SDL_AudioFormat Format = 0;
  int Channels = 0;
  std::function<void()> OnOpened;

  std::vector<PcmSound> Waves;  // decoded once, kept while the device closes and opens
  std::vector<DeviceWave> DeviceWaves;
  std::vector<Voice> Voices;
  uint64_t Starts = 0;

  bool OpenDevice(int requestedRate) {
    // Only the rate may differ from the request; SDL converts any other difference for us.
    if (Mix_OpenAudioDevice(requestedRate, AUDIO_S16SYS, 2, BufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
      return false;
    }
    Mix_QuerySpec(&Rate, &Format, &Channels);
    Mix_AllocateChannels(kChannels);
    Voices.assign(kChannels, Voice{});
    Open = true;
    return true;
  }

  void CloseDevice() {
    Mix_HaltChannel(-1);
    FreeItems();
    Mix_CloseAudio();
    Open = false;
    Rate = 0;
    Format = 0;
    Channels = 0;
  }

  void BuildItems() {
    DeviceWaves.resize(Waves.size());
    for (size_t i = 0; i < Waves.size(); ++i) {
      DeviceWave& item = DeviceWaves[i];
      item.Bytes = ToDeviceFormat(Waves[i], Format, Channels, Rate);
      // An empty sound, or one SDL could not convert, stays silent.
      if (!item.Bytes.empty()) {
        item.Chunk = Mix_QuickLoad_RAW(item.Bytes.data(), static_cast<Uint32>(item.Bytes.size()));
      }
    }
  }

  void FreeItems() {
    for (DeviceWave& item : DeviceWaves) {
      if (item.Chunk != nullptr) Mix_FreeChunk(item.Chunk);  // the bytes are ours, freed below
    }
    DeviceWaves.clear();
  }

  // The lowest free channel; when all are busy, the oldest voice of this item, else the oldest.
  int ChooseChannel(int item) const {
    int oldestOfItem = -1;
    int oldest = -1;
    for (int channel = 0; channel < static_cast<int>(Voices.size()); ++channel) {
      if (Mix_Playing(channel) == 0) return channel;
      const Voice& voice = Voices[static_cast<size_t>(channel)];
      const auto olderThan = [&](int other) {
        return other < 0 || voice.Started < Voices[static_cast<size_t>(other)].Started;
      };
      if (voice.Item == item && olderThan(oldestOfItem)) oldestOfItem = channel;
      if (olderThan(oldest)) oldest = channel;
    }
    return oldestOfItem >= 0 ? oldestOfItem : oldest;
  }
};

SdlSound::SdlSound() : impl_(std::make_unique<Impl>()) {}

SdlSound::~SdlSound() { CloseSound(); }

void SdlSound::OpenSound() {
  CloseSound();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no audio at all: the game runs silent
  impl_->AudioStarted = true;
  if (!impl_->OpenDevice(kFirstRate)) return;
  impl_->BuildItems();
  if (impl_->OnOpened) impl_->OnOpened();
}

void SdlSound::CloseSound() {
  if (impl_->Open) impl_->CloseDevice();
  if (impl_->AudioStarted) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->AudioStarted = false;
  }
}

bool SdlSound::IsOpen() const { return impl_->Open; }

void SdlSound::SetOpenedHandler(std::function<void()> handler) {
  impl_->OnOpened = std::move(handler);
}

void SdlSound::SetExclusive(bool exclusive) { impl_->Exclusive = exclusive; }

bool SdlSound::Exclusive() const { return impl_->Exclusive; }

void SdlSound::SetPrimaryFormat(uint32_t sampleRate) {
  if (!impl_->Open || sampleRate < kMinRate || sampleRate > kMaxRate ||
      static_cast<int>(sampleRate) == impl_->Rate) {
    return;
  }
  // SDL_mixer fixes the rate when the device opens, so a new rate means opening it again. The
  // device may still grant its own rate; if it refuses to open at all, it goes back to the old.
  const int previous = impl_->Rate;
  impl_->CloseDevice();
  if (!impl_->OpenDevice(static_cast<int>(sampleRate)) && !impl_->OpenDevice(previous)) return;
  impl_->BuildItems();
}

int SdlSound::DeviceRate() const { return impl_->Rate; }

int SdlSound::DeviceChannels() const { return impl_->Channels; }

void SdlSound::SetBufferFrames(int frames) { impl_->BufferFrames = frames; }

int SdlSound::BufferFrames() const { return impl_->BufferFrames; }

void SdlSound::LoadWaveList(const std::string& path) { LoadWaveList(path, kWaveUses); }

void SdlSound::LoadWaveList(const std::string& path, std::span<const WaveUse> uses) {
  const ListsLoading loading;  // a signal meanwhile ends the game at once
  // Decoded whole before the current list is touched, so a damaged file loses nothing.
  std::vector<PcmSound> waves = DecodeWaveList(ReadWholeFile(path), path, uses);
  if (impl_->Open) {
    Mix_HaltChannel(-1);
    impl_->FreeItems();
  }
  impl_->Waves = std::move(waves);
  if (impl_->Open) impl_->BuildItems();
}

void SdlSound::PlayWave(int index) {
  if (index < 0 || static_cast<size_t>(index) >= impl_->Waves.size()) throw ListIndexError(index);
  if (!impl_->Open) return;
  Mix_Chunk* chunk = impl_->DeviceWaves[static_cast<size_t>(index)].Chunk;
  if (chunk == nullptr) return;
  const int channel = impl_->ChooseChannel(index);
  // Playing on a busy channel stops what it played and starts this from its beginning.
  if (Mix_PlayChannel(channel, chunk, 0) < 0) return;
  impl_->Voices[static_cast<size_t>(channel)] = Voice{index, ++impl_->Starts};
}

}  // namespace cirrolux
