#include "platform/sdl/music_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/module_file.h"
#include "platform/music/music_api.h"

namespace cirrolux {

namespace {

constexpr const char* kLibraryFailed = "MppSdk.Dll Initialization Failed!";
constexpr size_t kFrameBytes = 2 * sizeof(int16_t);  // 16-bit stereo
// The music is rendered ahead, this many frames at a time (about 190 ms at 44100 Hz), and handed
// to the mixer from there. Rendered in the mixer's own blocks of 23 ms, each block begins with
// the renderer's code and data gone cold since the last, and costs two to three times as much.
constexpr size_t kAheadFrames = 8192;

// The module of the file; null when it cannot be read or the library does not take it.
CirroluxMusicModule* LoadModuleFile(const CirroluxMusicApi* api, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadModuleFile(path, bytes)) return nullptr;
  // The renderer's notes have nowhere to go: the game keeps no log and shows no message.
  return api->create(bytes.data(), bytes.size(), nullptr, nullptr);
}

}  // namespace

std::shared_ptr<const MusicLibrary> MusicLibrary::Load(const std::string& path) {
  void* handle = SDL_LoadObject(path.c_str());
  if (handle == nullptr) return nullptr;
  const auto entry =
      reinterpret_cast<CirroluxMusicEntry>(SDL_LoadFunction(handle, CIRROLUX_MUSIC_ENTRY_POINT));
  const Api* api = entry != nullptr ? entry() : nullptr;
  if (api == nullptr || api->version != CIRROLUX_MUSIC_API_VERSION) {
    SDL_UnloadObject(handle);
    return nullptr;
  }
  return std::shared_ptr<const MusicLibrary>(new MusicLibrary(handle, api));
}

MusicLibrary::~MusicLibrary() { SDL_UnloadObject(handle_); }

PreparedModule::PreparedModule(std::shared_ptr<const MusicLibrary> library, std::string path)
    : library_(std::move(library)), path_(std::move(path)) {
  try {
    loading_ = std::thread([this] { module_ = LoadModuleFile(library_->Functions(), path_); });
  } catch (const std::system_error&) {
    module_ = LoadModuleFile(library_->Functions(), path_);  // no thread to be had: load it now
  }
}

PreparedModule::~PreparedModule() {
  Wait();
  if (module_ != nullptr) library_->Functions()->destroy(module_);
}

void PreparedModule::Wait() {
  if (loading_.joinable()) loading_.join();
}

CirroluxMusicModule* PreparedModule::Take(const std::string& path) {
  Wait();
  if (path != path_) return nullptr;
  CirroluxMusicModule* module = module_;
  module_ = nullptr;
  return module;
}

struct SdlMusicPlayer::Impl {
  std::shared_ptr<const MusicLibrary> Library;  // kept loaded while the player may call it
  const CirroluxMusicApi* Api = nullptr;
  std::string Filename;
  std::unique_ptr<PreparedModule> Prepared;

  // Read by the audio thread while hooked, so changed only while unhooked: installing and
  // removing the hook takes the device's audio lock, and the mixer calls the hook under it.
  CirroluxMusicModule* Module = nullptr;
  int Rate = 0;
  bool Hooked = false;
  // Rendered and not yet handed out: frames aheadAt up to aheadEnd of `ahead`.
  std::vector<int16_t> Ahead = std::vector<int16_t>(2 * kAheadFrames);
  size_t AheadAt = 0, AheadEnd = 0;

  static void SDLCALL Mix(void* user, Uint8* stream, int length) {
    auto* self = static_cast<Impl*>(user);
    size_t frames = static_cast<size_t>(length) / kFrameBytes;
    while (frames > 0) {
      if (self->AheadAt == self->AheadEnd) {
        self->AheadAt = 0;
        self->AheadEnd =
            self->Api->render(self->Module, self->Rate, kAheadFrames, self->Ahead.data());
        if (self->AheadEnd == 0) break;  // a song played once has ended
      }
      const size_t n = std::min(frames, self->AheadEnd - self->AheadAt);
      std::memcpy(stream, self->Ahead.data() + 2 * self->AheadAt, n * kFrameBytes);
      stream += n * kFrameBytes;
      frames -= n;
      self->AheadAt += n;
    }
    std::memset(stream, 0, frames * kFrameBytes);
  }

  void Hook() {
    AheadAt = AheadEnd = 0;  // nothing rendered before belongs to the song as it starts now
    Mix_HookMusic(Mix, this);
    Hooked = true;
  }

  void Unhook() {
    if (!Hooked) return;
    Mix_HookMusic(nullptr, nullptr);  // returns once the hook has finished its last call
    Hooked = false;
  }
};

SdlMusicPlayer::SdlMusicPlayer(std::shared_ptr<const MusicLibrary> library,
                               std::unique_ptr<PreparedModule> prepared)
    : impl_(std::make_unique<Impl>()) {
  if (library == nullptr || library->Functions() == nullptr) throw GameError(kLibraryFailed);
  impl_->Api = library->Functions();
  impl_->Library = std::move(library);
  impl_->Prepared = std::move(prepared);
}

SdlMusicPlayer::~SdlMusicPlayer() { UnloadModule(); }

void SdlMusicPlayer::SetFilename(const std::string& path) { impl_->Filename = path; }

void SdlMusicPlayer::LoadModule() {
  UnloadModule();
  // The music is rendered straight into the mixer's buffer, so it needs the device's own format;
  // our sound device always opens 16-bit stereo. A closed device reports nothing (rate 0).
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) return;
  if (format != AUDIO_S16SYS || channels != 2 || rate < CIRROLUX_MUSIC_MIN_RATE ||
      rate > CIRROLUX_MUSIC_MAX_RATE) {
    return;
  }
  CirroluxMusicModule* module = nullptr;
  if (impl_->Prepared) {
    module = impl_->Prepared->Take(impl_->Filename);
    impl_->Prepared.reset();
  }
  if (module == nullptr) module = LoadModuleFile(impl_->Api, impl_->Filename);
  if (module == nullptr) return;
  impl_->Module = module;
  impl_->Rate = rate;
}

void SdlMusicPlayer::PlayModule(bool looping) {
  if (impl_->Module == nullptr) return;
  impl_->Unhook();
  impl_->Api->set_repeat(impl_->Module, looping ? -1 : 0);
  impl_->Api->rewind(impl_->Module);
  impl_->Hook();
}

void SdlMusicPlayer::StopModule() { impl_->Unhook(); }

void SdlMusicPlayer::UnloadModule() {
  impl_->Unhook();
  if (impl_->Module != nullptr) impl_->Api->destroy(impl_->Module);
  impl_->Module = nullptr;
  impl_->Rate = 0;
}

bool SdlMusicPlayer::Playing() const { return impl_->Hooked; }

}  // namespace cirrolux
