#pragma once
// What the game needs of the sound device: start a wave of the wave list by index; and what the
// main loop needs besides to open, close and set up the device.
#include <cstdint>
#include <functional>
#include <string>

namespace cirrolux {

class WavePlayer {
 public:
  virtual ~WavePlayer() = default;
  // Starts wave `index` from its beginning and returns at once; nothing while the device is closed.
  // An index the wave list lacks raises ListIndexError.
  virtual void PlayWave(int index) = 0;
};

class SoundDevice : public WavePlayer {
 public:
  // Closes the device if open; opens it (a device that cannot open leaves the game silent and
  // raises no event); rebuilds the wave items for its format; then raises the opened event.
  virtual void OpenSound() = 0;
  // Releases the wave items' voices and the device.
  virtual void CloseSound() = 0;
  // The opened event, raised at the end of every OpenSound that opened the device.
  virtual void SetOpenedHandler(std::function<void()> handler) = 0;
  // The exclusive option, for the device's next opening (the one in progress is not changed). A
  // device that cannot hold its output exclusively, as none of ours can, stores it and never
  // reads it.
  virtual void SetExclusive(bool exclusive) = 0;
  // Asks for 16-bit stereo PCM at `sampleRate`; a refusal is silent.
  virtual void SetPrimaryFormat(uint32_t sampleRate) = 0;
  // Replaces every wave item by the file's. Raises DataFileError naming the file.
  virtual void LoadWaveList(const std::string& path) = 0;
};

}  // namespace cirrolux
