#pragma once
// The music player in the browser: the module file handed to the page's audio script
// (web/audio.js), where chiptune3 plays it in the sound device's AudioContext, beside the sound
// effects. The music is heard from the player's first click or key, from the song's beginning.
#include <string>

#include "platform/music.h"
#include "platform/web/web_sound.h"

namespace cirrolux {

class WebMusic final : public MusicPlayer {
 public:
  // `sound` is the device the music plays on; it must outlive the player.
  explicit WebMusic(const WebSound& sound) : sound_(sound) {}
  ~WebMusic() override;
  WebMusic(const WebMusic&) = delete;
  WebMusic& operator=(const WebMusic&) = delete;

  void SetFilename(const std::string& path) override;
  // Reads the file and hands it to the page; nothing while the device is closed. Every failure
  // (no file, no player) is swallowed: no music, no message. A module loaded before goes first.
  void LoadModule() override;
  // With a module loaded: starts it over from its beginning, looping or not; before the first
  // gesture it starts then.
  void PlayModule(bool looping) override;
  void StopModule() override;
  // Stops and drops the module; PlayModule does nothing until the next LoadModule.
  void UnloadModule() override;

 private:
  const WebSound& sound_;
  std::string filename_;
  bool loaded_ = false;
};

}  // namespace cirrolux
