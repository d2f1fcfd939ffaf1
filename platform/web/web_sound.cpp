/*
 * Links the WaveMixer to the page's audio script. The script calls back through
 * cirrolux_web_sound_feed when its output has played, and Feed mixes from the playhead plus the
 * lead up to kAheadMs ahead, then hands that block over. Frames are counted at the context's rate,
 * so MatchRate rebuilds the waves and the lead whenever that rate first appears or changes.
 * PlayWave feeds, then starts a voice at the lead point and hands the block that Start returns.
 */
#include "platform/web/web_sound.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <utility>

#include "platform/errors.h"
#include "platform/formats/wave_list.h"
#include "platform/formats/whole_file.h"

// The page's audio script (web/audio.js); a page without it has no sound.
// clang-format off
EM_JS(bool, cirrolux_audio_open, (cirrolux::WebSound* device), {
  if (!globalThis.cirroluxAudio) return false;
  return cirroluxAudio.open(() => _cirrolux_web_sound_feed(device));
});
EM_JS(void, cirrolux_audio_close, (), {
  if (globalThis.cirroluxAudio) cirroluxAudio.close();
});
EM_JS(void, cirrolux_audio_set_rate, (uint32_t rate), {
  if (globalThis.cirroluxAudio) cirroluxAudio.setRate(rate);
});
EM_JS(uint32_t, cirrolux_audio_rate, (), {
  return globalThis.cirroluxAudio ? cirroluxAudio.rate() : 0;
});
// It has no guard for the script: only MatchRate calls it, and only after a nonzero rate shows
// that the script is there.
EM_JS(double, cirrolux_audio_base_latency, (), {
  return cirroluxAudio.baseLatency();
});
EM_JS(void, cirrolux_audio_describe, (double leadMs, double aheadMs), {
  cirroluxAudio.describe(leadMs, aheadMs);
});
EM_JS(double, cirrolux_audio_playhead, (), {
  return globalThis.cirroluxAudio ? cirroluxAudio.playhead() : -1;
});
// samples is a byte address, so >> 2 turns it into an index into HEAPF32. With no samples the
// block is null and only the fed-to frame is passed.
EM_JS(void, cirrolux_audio_feed, (double start, const float* samples, size_t count, double fedTo), {
  const block = count > 0 ? HEAPF32.slice(samples >> 2, (samples >> 2) + count) : null;
  cirroluxAudio.feed(start, block, fedTo);
});
EM_JS(void, cirrolux_audio_wave_started, (), {
  cirroluxAudio.waveStarted();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void cirrolux_web_sound_feed(cirrolux::WebSound* device) {
  // device is the `this` that OpenSound registered with the script.
  device->Feed();
}

namespace cirrolux {

namespace {

constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;

// It is widened before the multiply. For example, 180 ms at 48000 Hz gives 180 * 48000 / 1000 =
// 8640 frames.
int64_t MsToFrames(int ms, uint32_t rate) { return int64_t{ms} * rate / 1000; }

}  // namespace

WebSound::~WebSound() { CloseSound(); }

void WebSound::OpenSound() {
  CloseSound();
  // Without the script, open_ stays false and the opened handler is not called.
  if (!cirrolux_audio_open(this)) return;  // no WebAudio: the game is silent
  open_ = true;
  MatchRate();
  if (onOpened_) onOpened_();
}

void WebSound::CloseSound() {
  if (!open_) return;
  mixer_.StopAll();
  cirrolux_audio_close();
  open_ = false;
}

void WebSound::SetOpenedHandler(std::function<void()> handler) { onOpened_ = std::move(handler); }

void WebSound::SetExclusive(bool exclusive) { exclusive_ = exclusive; }

void WebSound::SetPrimaryFormat(uint32_t sampleRate) {
  if (!open_) return;
  // A rate outside the range is refused: the context takes the output's own (0).
  cirrolux_audio_set_rate(sampleRate >= kMinRate && sampleRate <= kMaxRate ? sampleRate : 0);
}

void WebSound::LoadWaveList(const std::string& path) {
  // Decoded whole before the current list is touched, so a damaged file loses nothing.
  std::vector<PcmSound> sounds = DecodeWaveList(ReadWholeFile(path), path);
  sounds_ = std::move(sounds);
  rate_ = 0;  // made anew at the context's rate
  // With no context yet the rate reads 0, and the waves wait for a later MatchRate from Feed.
  MatchRate();
}

void WebSound::MatchRate() {
  const uint32_t rate = cirrolux_audio_rate();
  // A rate of 0 means there is no context yet. An unchanged rate keeps the waves already
  // converted.
  if (rate == 0 || rate == rate_) return;
  std::vector<MixWave> waves;
  waves.reserve(sounds_.size());
  for (const PcmSound& sound : sounds_) waves.push_back(ToMixWave(sound, rate));
  mixer_.SetWaves(std::move(waves));
  rate_ = rate;
  double baseLatency = cirrolux_audio_base_latency();
  if (baseLatency <= 0) baseLatency = kUsualBaseLatencyMs / 1000.0;
  // At 48000 Hz with a 10 ms base latency, ceil((0.010 + 0.006) * 48000) = 768 frames of lead. The
  // script is told this as 16 ms.
  leadFrames_ = static_cast<int64_t>(std::ceil((baseLatency + kLeadMarginMs / 1000.0) * rate));
  cirrolux_audio_describe(1000.0 * static_cast<double>(leadFrames_) / rate, kAheadMs);
}

void WebSound::Hand(const MixBlock& block, int64_t fedTo) {
  cirrolux_audio_feed(static_cast<double>(block.Start), block.Samples.data(), block.Samples.size(),
                      static_cast<double>(fedTo));
}

void WebSound::Feed() {
  if (!open_) return;
  const double playhead = cirrolux_audio_playhead();
  if (playhead < 0) return;
  // Picks up a rate the context did not report at open, before any frames are counted in it.
  MatchRate();
  const auto now = static_cast<int64_t>(playhead);
  // Frames not mixed by now are being played already, unheard: the voices go on from there.
  mixer_.SkipTo(now + leadFrames_);
  const int64_t end = now + MsToFrames(kAheadMs, rate_);
  Hand(mixer_.MixUntil(end), end);
}

void WebSound::PlayWave(int index) {
  if (index < 0 || static_cast<size_t>(index) >= sounds_.size()) throw ListIndexError(index);
  if (!open_) return;
  // Feeding first moves the mixer up to the current playhead before the voice is placed at
  // playhead plus lead.
  Feed();
  const double playhead = cirrolux_audio_playhead();
  if (playhead < 0 || rate_ == 0) return;  // no gesture yet: the sound is dropped
  const int64_t at = static_cast<int64_t>(playhead) + leadFrames_;
  // MixedEnd, the frame the mixer has mixed up to after the start, is passed as the fed-to point.
  Hand(mixer_.Start(static_cast<size_t>(index), at), mixer_.MixedEnd());
  cirrolux_audio_wave_started();
}

}  // namespace cirrolux
