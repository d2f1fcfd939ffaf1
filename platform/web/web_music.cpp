/*
 * Hands a module file's bytes to the page's cirroluxAudio script through the EM_JS bridges, and
 * keeps in loaded_ whether the script took them. Play and stop are passed on only while loaded_ is
 * set, and each load first drops the module before it.
 */
#include "platform/web/web_music.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/formats/module_file.h"

// clang-format off
EM_JS(bool, cirrolux_music_load, (const uint8_t* bytes, size_t size), {
  if (!globalThis.cirroluxAudio) return false;
  cirroluxAudio.musicLoad(HEAPU8.slice(bytes, bytes + size));
  return true;
});
// Unlike its neighbours it does not check for the script: it runs only while loaded_ is true,
// which a load sets only when the script was there.
EM_JS(void, cirrolux_music_play, (bool looping), {
  cirroluxAudio.musicPlay(!!looping);
});
EM_JS(void, cirrolux_music_stop, (bool unload), {
  if (!globalThis.cirroluxAudio) return;
  if (unload) cirroluxAudio.musicUnload(); else cirroluxAudio.musicStop();
});
// clang-format on

namespace cirrolux {

WebMusic::~WebMusic() { UnloadModule(); }

void WebMusic::SetFilename(const std::string& path) { filename_ = path; }

void WebMusic::LoadModule() {
  // Dropped first, so a load that fails afterwards leaves no module playing.
  UnloadModule();
  if (!sound_.IsOpen()) return;
  std::vector<uint8_t> bytes;
  if (!ReadModuleFile(filename_, bytes)) return;
  loaded_ = cirrolux_music_load(bytes.data(), bytes.size());
}

void WebMusic::PlayModule(bool looping) {
  if (loaded_) cirrolux_music_play(looping);
}

void WebMusic::StopModule() {
  if (loaded_) cirrolux_music_stop(false);
}

void WebMusic::UnloadModule() {
  if (loaded_) cirrolux_music_stop(true);
  loaded_ = false;
}

}  // namespace cirrolux
