// The browser's sound device and music player, built with em++ and run under node against a
// stand-in for the page's audio script (window.cirroluxAudio) that records what it is handed and
// plays the context's clock as the test sets it.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/list_files.h"
#include "platform/formats/wav.h"
#include "platform/formats/whole_file.h"
#include "platform/web/web_music.h"
#include "platform/web/web_sound.h"
#include "tests/support/process.h"

// clang-format off
EM_JS(void, install_audio_script, (), {
  const s = {rate: 0, playhead: -1, feeds: [], waves: 0, closed: 0, music: []};
  globalThis.cirroluxAudio = {
    s,
    open(mix) { s.mix = mix; return true; },
    close() { s.closed++; },
    describe(leadMs, aheadMs) {},
    setRate(rate) { s.wantedRate = rate; },
    rate() { return s.rate; },
    baseLatency() { return 0.01; },
    playhead() { return s.playhead; },
    feed(start, samples, fedTo) {
      const frames = samples ? samples.length / 2 : 0;
      s.feeds.push({start, frames, left: samples ? samples[0] : 0, fedTo});
    },
    waveStarted() { s.waves++; },
    musicLoad(bytes) { s.music.push('load ' + bytes.length); },
    musicPlay(looping) { s.music.push('play ' + looping); },
    musicStop() { s.music.push('stop'); },
    musicUnload() { s.music.push('unload'); },
  };
});
EM_JS(char*, take_music_calls, (), {
  const text = cirroluxAudio.s.music.join(', ');
  cirroluxAudio.s.music = [];
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
// clang-format on

namespace cirrolux {
namespace {

constexpr uint32_t kRate = 48000;
// The lead at the stand-in's base latency of 10 ms: (10 + 6) ms at 48000 Hz.
constexpr int64_t kLead = 768;
constexpr int64_t kAhead = int64_t{WebSound::kAheadMs} * kRate / 1000;

void InstallAudioScript() { install_audio_script(); }

void RemoveAudioScript() {
  EM_ASM({ delete globalThis.cirroluxAudio; });
}

// The context is made (at the first gesture) and plays `frame` now.
void PlayingAt(double frame) {
  EM_ASM(
      {
        cirroluxAudio.s.rate = $0;
        cirroluxAudio.s.playhead = $1;
      },
      kRate, frame);
}

int WavesStarted() {
  return EM_ASM_INT({ return cirroluxAudio.s.waves; });
}

// The page's output asks for the next frames.
void OutputPlayed() {
  EM_ASM({ cirroluxAudio.s.mix(); });
}

struct Feed {
  int64_t Start, Frames, FedTo;
  float Left;
};

// What was fed since the last call.
std::vector<Feed> TakeFeeds() {
  std::vector<Feed> feeds;
  const int count = EM_ASM_INT({ return cirroluxAudio.s.feeds.length; });
  for (int i = 0; i < count; ++i) {
    feeds.push_back(
        Feed{static_cast<int64_t>(EM_ASM_DOUBLE({ return cirroluxAudio.s.feeds[$0].start; }, i)),
             static_cast<int64_t>(EM_ASM_DOUBLE({ return cirroluxAudio.s.feeds[$0].frames; }, i)),
             static_cast<int64_t>(EM_ASM_DOUBLE({ return cirroluxAudio.s.feeds[$0].fedTo; }, i)),
             static_cast<float>(EM_ASM_DOUBLE({ return cirroluxAudio.s.feeds[$0].left; }, i))});
  }
  EM_ASM({ cirroluxAudio.s.feeds = []; });
  return feeds;
}

// The music player's calls since the last time, joined.
std::string MusicCalls() {
  char* calls = take_music_calls();
  std::string text(calls);
  free(calls);
  return text;
}

// A sound of `seconds` at the context's rate holding `value` on both sides.
PcmSound Steady(double seconds, int16_t value) {
  PcmSound sound{kRate, 1, {}};
  sound.Samples.assign(static_cast<size_t>(seconds * kRate), value);
  return sound;
}

class WebSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallAudioScript();
    sound_.SetOpenedHandler([this] { ++opened_; });
  }
  void TearDown() override { RemoveAudioScript(); }

  // The game's 14 sounds: sound i holds (i + 1) * 1024 for a second, sound 13 for a tenth.
  std::string WriteWaveList() {
    std::vector<WaveListItem> items;
    for (int i = 0; i < 14; ++i) {
      const double seconds = i == 13 ? 0.1 : 1.0;
      items.push_back(
          WaveListItem{WriteWav(Steady(seconds, static_cast<int16_t>((i + 1) * 1024)))});
    }
    const std::vector<uint8_t> bytes = SerializeWaveList(items);
    folder_.Write("data.dxw", std::string(bytes.begin(), bytes.end()));
    return folder_.File("data.dxw");
  }

  test::TempFolder folder_;
  WebSound sound_;
  int opened_ = 0;
};

TEST_F(WebSoundTest, NoSoundIsStartedBeforeTheFirstGestureNorHeardLaterAllAtOnce) {
  sound_.OpenSound();
  sound_.LoadWaveList(WriteWaveList());
  for (int i = 0; i < 5; ++i) sound_.PlayWave(0);
  EXPECT_EQ(WavesStarted(), 0);
  PlayingAt(0);  // the player clicked: the context plays
  OutputPlayed();
  const std::vector<Feed> feeds = TakeFeeds();
  ASSERT_EQ(feeds.size(), 1u);
  EXPECT_EQ(feeds[0].Frames, 0) << "nothing saved up from before";
  EXPECT_EQ(feeds[0].FedTo, kAhead);
  sound_.PlayWave(13);  // the key that unlocked the sound plays its cue
  EXPECT_EQ(WavesStarted(), 1);
  const std::vector<Feed> cue = TakeFeeds();
  ASSERT_FALSE(cue.empty());
  EXPECT_EQ(cue.back().Start, kLead);
  EXPECT_EQ(cue.back().Frames, kAhead - kLead);
  EXPECT_FLOAT_EQ(cue.back().Left, 14 * 1024 / 32768.0f);
}

TEST_F(WebSoundTest, ASoundStartsALeadAfterThePlayheadWhateverWasFedAhead) {
  sound_.OpenSound();
  sound_.LoadWaveList(WriteWaveList());
  PlayingAt(96000);
  OutputPlayed();
  PlayingAt(97000);  // the output played on, into the frames fed ahead
  sound_.PlayWave(2);
  const std::vector<Feed> feeds = TakeFeeds();
  ASSERT_GE(feeds.size(), 2u);
  EXPECT_EQ(feeds.back().Start, 97000 + kLead) << "not behind the frames fed";
  EXPECT_EQ(feeds.back().Start + feeds.back().Frames, 97000 + kAhead) << "amends them";
  EXPECT_FLOAT_EQ(feeds.back().Left, 3 * 1024 / 32768.0f);
  PlayingAt(98000);
  OutputPlayed();
  const std::vector<Feed> next = TakeFeeds();
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].Start, 97000 + kAhead) << "and the feed goes on where it ended";
  EXPECT_EQ(next[0].Frames, 1000);
  EXPECT_EQ(next[0].FedTo, 98000 + kAhead);
  EXPECT_FLOAT_EQ(next[0].Left, 3 * 1024 / 32768.0f);
}

TEST_F(WebSoundTest, AfterAStallTheSoundGoesOnFromWhereItIsByNow) {
  sound_.OpenSound();
  sound_.LoadWaveList(WriteWaveList());
  PlayingAt(0);
  sound_.PlayWave(0);  // one second long
  TakeFeeds();
  // The page was frozen for half a second; the output went on.
  PlayingAt(24000);
  OutputPlayed();
  std::vector<Feed> feeds = TakeFeeds();
  ASSERT_EQ(feeds.size(), 1u);
  EXPECT_EQ(feeds[0].Start, 24000 + kLead) << "no frame of the past is fed";
  EXPECT_EQ(feeds[0].Frames, kAhead - kLead);
  // Two seconds: the sound is over, and nothing of it comes back.
  PlayingAt(120000);
  OutputPlayed();
  feeds = TakeFeeds();
  ASSERT_EQ(feeds.size(), 1u);
  EXPECT_EQ(feeds[0].Frames, 0);
}

TEST_F(WebSoundTest, ClosedOrWithoutTheScriptNothingPlaysButABadIndexStillRaises) {
  EXPECT_THROW(sound_.PlayWave(0), ListIndexError) << "no list yet";
  sound_.LoadWaveList(WriteWaveList());
  PlayingAt(0);
  sound_.PlayWave(0);  // not open yet
  EXPECT_THROW(sound_.PlayWave(14), ListIndexError);
  sound_.OpenSound();
  sound_.OpenSound();
  EXPECT_EQ(opened_, 2);
  EXPECT_THROW(sound_.PlayWave(-1), ListIndexError);
  sound_.CloseSound();
  EXPECT_EQ(EM_ASM_INT({ return cirroluxAudio.s.closed; }), 2) << "each opening closed first";
  sound_.PlayWave(0);
  EXPECT_EQ(WavesStarted(), 0);

  RemoveAudioScript();  // a page without WebAudio: silent, and no opened event
  sound_.OpenSound();
  EXPECT_FALSE(sound_.IsOpen());
  EXPECT_EQ(opened_, 2);
  sound_.PlayWave(0);
  InstallAudioScript();
}

TEST_F(WebSoundTest, ADamagedListNamesTheFileAndKeepsTheSoundsLoadedBefore) {
  sound_.OpenSound();
  const std::string path = WriteWaveList();
  sound_.LoadWaveList(path);
  std::vector<uint8_t> damaged = ReadWholeFile(path);
  damaged[damaged.size() / 2] ^= 0x40;
  folder_.Write("bad.dxw", std::string(damaged.begin(), damaged.end()));
  try {
    sound_.LoadWaveList(folder_.File("bad.dxw"));
    FAIL() << "a damaged list was taken";
  } catch (const DataFileError& error) {
    EXPECT_EQ(std::string(error.what()), folder_.File("bad.dxw") + ": " + kDamagedListReason);
  }
  PlayingAt(0);
  sound_.PlayWave(13);
  EXPECT_EQ(WavesStarted(), 1);
}

TEST_F(WebSoundTest, TheRateIsAskedForOnlyWithinTheDevicesRange) {
  struct Case {
    bool Open;
    uint32_t Rate;
    double Asked;  // the rate the page was asked for; 0: the output's own; -1: nothing
  };
  const std::vector<Case> cases = {
      {true, 44100, 44100}, {true, 8000, 8000}, {true, 192000, 192000}, {true, 7999, 0},
      {true, 0, 0},         {true, 192001, 0},  {false, 22050, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Rate << (c.Open ? " open" : " closed"));
    EM_ASM({ cirroluxAudio.s.wantedRate = -1; });
    if (c.Open) sound_.OpenSound();
    sound_.SetPrimaryFormat(c.Rate);
    EXPECT_EQ(EM_ASM_DOUBLE({ return cirroluxAudio.s.wantedRate; }), c.Asked);
    sound_.CloseSound();
  }
}

TEST_F(WebSoundTest, TheMusicIsHandedOverOnlyWhileTheDeviceIsOpenAndRestartsOnEveryPlay) {
  WebMusic music(sound_);
  folder_.Write("music.xm", std::string(1000, 'x'));
  music.SetFilename(folder_.File("music.xm"));
  music.LoadModule();
  music.PlayModule(true);
  EXPECT_EQ(MusicCalls(), "") << "the device is closed";

  sound_.OpenSound();
  music.LoadModule();
  music.PlayModule(true);
  music.PlayModule(false);
  music.StopModule();
  EXPECT_EQ(MusicCalls(), "load 1000, play true, play false, stop");
  music.UnloadModule();
  music.PlayModule(true);
  music.UnloadModule();
  EXPECT_EQ(MusicCalls(), "unload") << "nothing to play or unload any more";

  music.SetFilename(folder_.File("missing.xm"));
  music.LoadModule();
  music.PlayModule(true);
  EXPECT_EQ(MusicCalls(), "");
}

}  // namespace
}  // namespace cirrolux
