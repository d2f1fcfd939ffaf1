#pragma once
// The music player: the module renderer of our music library, fed into the mixer's music hook in
// the device's current format.
#include <memory>
#include <string>
#include <thread>

#include "platform/music.h"

struct CirroluxMusicApi;     // the library's table of functions, platform/music/music_api.h
struct CirroluxMusicModule;  // a module loaded by it

namespace cirrolux {

// The music library (platform/music_library.h), loaded once at program start and freed at its end.
class MusicLibrary {
 public:
  // Loads the library file; nothing (no error) when it is missing, not a library, lacks the entry
  // point or reports another version: the failure shows when a player is created.
  static std::shared_ptr<const MusicLibrary> Load(const std::string& path);
  ~MusicLibrary();
  MusicLibrary(const MusicLibrary&) = delete;
  MusicLibrary& operator=(const MusicLibrary&) = delete;
  using Api = ::CirroluxMusicApi;
  const Api* Functions() const { return api_; }

 private:
  MusicLibrary(void* handle, const Api* api) : handle_(handle), api_(api) {}
  void* handle_;
  const Api* api_;
};

// A module file read and handed to the music library on a thread of its own, ahead of the player
// that plays it: at start the music loads while SDL starts the window system, not after it.
class PreparedModule {
 public:
  // Starts reading and loading the file at once. `library` must be loaded.
  PreparedModule(std::shared_ptr<const MusicLibrary> library, std::string path);
  // Waits for the loading; releases a module that nobody took.
  ~PreparedModule();
  PreparedModule(const PreparedModule&) = delete;
  PreparedModule& operator=(const PreparedModule&) = delete;

  // Waits until the file has loaded, or failed to.
  void Wait();
  // Waits for the loading. The module of `path`, once; null for another path, a file that did
  // not load, or a second time.
  CirroluxMusicModule* Take(const std::string& path);

 private:
  std::shared_ptr<const MusicLibrary> library_;
  std::string path_;
  CirroluxMusicModule* module_ = nullptr;
  std::thread loading_;
};

class SdlMusicPlayer final : public MusicPlayer {
 public:
  // Raises GameError "MppSdk.Dll Initialization Failed!" when the library did not load. A module
  // prepared ahead is taken by the first LoadModule of its file.
  explicit SdlMusicPlayer(std::shared_ptr<const MusicLibrary> library,
                          std::unique_ptr<PreparedModule> prepared = nullptr);
  ~SdlMusicPlayer() override;
  SdlMusicPlayer(const SdlMusicPlayer&) = delete;
  SdlMusicPlayer& operator=(const SdlMusicPlayer&) = delete;

  void SetFilename(const std::string& path) override;
  // Reads the file and hands it to the library, mixed in the sound device's current format (read
  // here, once); every failure (no file, not a module, no device) is swallowed: no music, no
  // message. A module loaded before is released first.
  void LoadModule() override;
  // With a module loaded: sets looping, starts it from silence.
  void PlayModule(bool looping) override;
  // Stops the music if it plays.
  void StopModule() override;
  // Stops, unhooks and releases the module; PlayModule does nothing until the next LoadModule.
  // Always done before the sound device closes; safe to repeat.
  void UnloadModule() override;
  // Whether the music is hooked into the mixer (a song played once may have reached its end).
  bool Playing() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cirrolux
