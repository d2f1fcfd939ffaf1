#pragma once
// What the game needs of the music player: one module, loaded from a file and played in a loop.
// Nothing here fails: a module that cannot be played leaves the game without music.
#include <string>

namespace cirrolux {

class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  virtual void SetFilename(const std::string& path) = 0;
  // Reads the file and prepares it in the sound device's current format.
  virtual void LoadModule() = 0;
  // With a module loaded: sets looping and starts it from its beginning.
  virtual void PlayModule(bool looping) = 0;
  virtual void StopModule() = 0;
  // Stops and releases the module; always done before the sound device closes. Safe to repeat.
  virtual void UnloadModule() = 0;
};

}  // namespace cirrolux
