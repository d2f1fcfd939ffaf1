#pragma once
// The sound device in the browser: the wave list's sounds mixed by our own mixer (WaveMixer) and
// fed to WebAudio through the page's audio script (web/audio.js), which plays them in its
// AudioContext. The context starts at the player's first click or key; until then no sound is
// started, so none is left over to be heard all at once when it starts.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/wav.h"
#include "platform/sound.h"
#include "platform/wave_mixer.h"

namespace cirrolux {

class WebSound final : public SoundDevice {
 public:
  // How far ahead of the frame being played a started sound begins: the context's base latency
  // (the audio thread renders that much at a time, so the playhead the page reads may be that
  // much behind) and this margin for the message to reach the audio thread. With less, some of
  // the starts of a quick run of shots were clipped in Chromium.
  static constexpr int kLeadMarginMs = 6;
  // The base latency taken where the browser does not tell it.
  static constexpr int kUsualBaseLatencyMs = 10;
  // How far ahead of it the mixer keeps the frames fed: a page stalled for 100 ms is still heard
  // without a gap. A sound started within that is amended into it, so this costs no latency.
  static constexpr int kAheadMs = 180;

  WebSound() = default;
  ~WebSound() override;
  WebSound(const WebSound&) = delete;
  WebSound& operator=(const WebSound&) = delete;

  // Closes the device if open; opens it when the page has WebAudio (else the game is silent and
  // no event is raised); then raises the opened event. The waves are made for the context's rate
  // once the context exists.
  void OpenSound() override;
  // The voices stop, and what was fed and not heard yet is dropped.
  void CloseSound() override;
  bool IsOpen() const { return open_; }
  void SetOpenedHandler(std::function<void()> handler) override;
  // Recorded; a page shares its output with every other, and nothing changes.
  void SetExclusive(bool exclusive) override;
  bool Exclusive() const { return exclusive_; }
  // The first request makes the page's context, at this rate when it is 8000..192000 Hz and the
  // browser takes it, else at the output's own; its rate then stays, and a later request is
  // refused silently. The context starts at the player's first click or key.
  void SetPrimaryFormat(uint32_t sampleRate) override;
  // Replaces every wave; raises DataFileError naming the file, keeping the waves loaded before.
  void LoadWaveList(const std::string& path) override;
  // Starts the wave from its beginning on a voice as the desktop's mixer chooses it. Nothing while
  // closed or while the page has not been clicked yet. Raises ListIndexError for an index the list
  // lacks, open or closed.
  void PlayWave(int index) override;

  // Mixes the frames up to kAheadMs ahead of the one being played; what a stalled or hidden page
  // did not mix in time is passed over. Called by the page whenever its output played some.
  void Feed();

 private:
  // The waves at the context's rate, once it is known.
  void MatchRate();
  void Hand(const MixBlock& block, int64_t fedTo);

  bool open_ = false;
  bool exclusive_ = false;
  std::function<void()> onOpened_;
  std::vector<PcmSound> sounds_;
  uint32_t rate_ = 0;
  int64_t leadFrames_ = 0;
  WaveMixer mixer_;
};

}  // namespace cirrolux
