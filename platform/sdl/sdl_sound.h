#pragma once
// The sound device on SDL2_mixer and the wave list of sound effects.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/wav.h"
#include "platform/formats/wave_list.h"
#include "platform/sound.h"

namespace cirrolux {

// A sound converted to a device's sample format (an SDL_AudioFormat), channel count and rate, as
// the device plays it; empty for an empty sound or one SDL cannot convert. Needs no device either.
std::vector<uint8_t> ToDeviceFormat(const PcmSound& sound, uint16_t format, int channels, int rate);

class SdlSound final : public SoundDevice {
 public:
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Closes the device if open; opens it (a device that cannot open leaves the game silent and
  // running, and raises no event); rebuilds the wave items for its format; then raises the
  // opened event.
  void OpenSound() override;
  // Releases the wave items' voices and the device.
  void CloseSound() override;
  bool IsOpen() const;
  void SetOpenedHandler(std::function<void()> handler) override;

  // The exclusive option. SDL has no exclusive mode: it is stored, never read when the device
  // opens, and changes nothing audible.
  void SetExclusive(bool exclusive) override;
  bool Exclusive() const;

  // Asks for 16-bit stereo PCM at `sampleRate`. A rate of 0 or outside 8000..192000, or one the
  // device refuses, is ignored silently and the device keeps its own format. SDL_mixer fixes the
  // rate when it opens, so another rate reopens the device and rebuilds the wave items; music
  // loaded before keeps the old rate until it is loaded again.
  void SetPrimaryFormat(uint32_t sampleRate) override;
  // The format the device granted (0 when closed).
  int DeviceRate() const;
  int DeviceChannels() const;
  // Frames of the device's buffer: the mixer fills one such buffer at a time, so a wave started
  // now is handed to the device within one buffer's time. Read when the device opens next.
  void SetBufferFrames(int frames);
  int BufferFrames() const;

  // Replaces every wave item by the file's; the items survive closing and opening the device.
  // Raises DataFileError naming the file (and the item), keeping the items loaded before. The list
  // must hold every sound the game plays (DecodeWaveList); the second form checks against `uses`
  // instead, for lists of other uses.
  void LoadWaveList(const std::string& path) override;
  void LoadWaveList(const std::string& path, std::span<const WaveUse> uses);
  // Starts the item from its beginning on the lowest free channel and returns at once (when every
  // channel is busy, the oldest voice of that item restarts, else the oldest voice). Nothing while
  // closed. Raises ListIndexError for an index the list lacks, open or closed.
  void PlayWave(int index) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cirrolux
