#pragma once
// What the game needs of the sound device: start a wave of the wave list by index.

namespace cirrolux {

class WavePlayer {
 public:
  virtual ~WavePlayer() = default;
  // Starts wave `index` from its beginning and returns at once; nothing while the device is closed.
  // An index the wave list lacks raises ListIndexError.
  virtual void PlayWave(int index) = 0;
};

}  // namespace cirrolux
