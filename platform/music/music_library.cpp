// The music library: renders module files with libopenmpt behind the small C table of
// music_api.h. Built as a shared library of its own beside the game, so the game itself never
// links the module renderer.
#include <libopenmpt/libopenmpt.h>

#include <new>

#include "platform/music/music_api.h"

namespace {

struct LogTarget {
  CirroluxMusicLog Log;
  void* User;
};

}  // namespace

struct CirroluxMusicModule {
  openmpt_module* Module;
  LogTarget Target;  // lives as long as the module, which may log at any time
};

namespace {

// libopenmpt logs to stderr unless told otherwise; the game has no console, so its notes go to
// the caller's callback or nowhere.
void ForwardLog(const char* message, void* user) {
  const auto* target = static_cast<const LogTarget*>(user);
  if (target->Log != nullptr && message != nullptr) target->Log(target->User, message);
}

CirroluxMusicModule* Create(const void* bytes, size_t size, CirroluxMusicLog log, void* user) {
  if (bytes == nullptr || size == 0) return nullptr;
  auto* result = new (std::nothrow) CirroluxMusicModule{nullptr, {log, user}};
  if (result == nullptr) return nullptr;
  // No dither: the same song renders the same samples every time it is played.
  const openmpt_module_initial_ctl ctls[] = {{"dither", "0"}, {nullptr, nullptr}};
  result->Module = openmpt_module_create_from_memory2(bytes, size, ForwardLog, &result->Target,
                                                      openmpt_error_func_ignore, nullptr, nullptr,
                                                      nullptr, ctls);
  if (result->Module == nullptr) {
    delete result;
    return nullptr;
  }
  return result;
}

size_t Render(CirroluxMusicModule* module, int32_t rate, size_t frames, int16_t* out) {
  // libopenmpt does not check the rate itself, and a rate of 0 is fatal to it.
  if (module == nullptr || out == nullptr || rate < CIRROLUX_MUSIC_MIN_RATE ||
      rate > CIRROLUX_MUSIC_MAX_RATE) {
    return 0;
  }
  size_t done = 0;
  while (done < frames) {
    const size_t got =
        openmpt_module_read_interleaved_stereo(module->Module, rate, frames - done, out + 2 * done);
    if (got == 0) break;  // the end of the song
    done += got;
  }
  return done;
}

void SetRepeat(CirroluxMusicModule* module, int32_t count) {
  if (module != nullptr) openmpt_module_set_repeat_count(module->Module, count);
}

void Rewind(CirroluxMusicModule* module) {
  if (module != nullptr) openmpt_module_set_position_seconds(module->Module, 0.0);
}

void Destroy(CirroluxMusicModule* module) {
  if (module == nullptr) return;
  openmpt_module_destroy(module->Module);
  delete module;
}

constexpr CirroluxMusicApi kApi = {
    CIRROLUX_MUSIC_API_VERSION, Create, Render, SetRepeat, Rewind, Destroy};

}  // namespace

// The entry point keeps the C name the game looks it up by.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" __attribute__((visibility("default"))) const CirroluxMusicApi* cirrolux_music_api() {
  return &kApi;
}
