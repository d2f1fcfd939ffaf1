#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/sdl/sdl_sound.h"
#include "tests/platform_sound/sound_fixture.h"

namespace cirrolux::test {
namespace {

using PlayWaveTest = SoundTest;

// Long enough to be still playing on the dummy driver, which plays in real time, when the test
// looks at the channels; three of them stay within the two minutes a list may hold.
constexpr double kLongSeconds = 40;

TEST_F(PlayWaveTest, IndexTheListLacksRaisesWhetherTheDeviceIsOpenOrClosed) {
  SdlSound sound;
  sound.LoadWaveList(WriteWaveList({SteadySound(8000, 0.01, 1, 1), SteadySound(8000, 0.01, 1, 1)}),
                     kAnyList);
  for (const bool open : {false, true}) {
    if (open) sound.OpenSound();
    ASSERT_EQ(sound.IsOpen(), open);
    for (const int index : {-1, 2, 1000}) {
      SCOPED_TRACE("open " + std::to_string(open) + ", index " + std::to_string(index));
      try {
        sound.PlayWave(index);
        ADD_FAILURE() << "no error";
      } catch (const ListIndexError& error) {
        EXPECT_EQ(error.what(), "List index out of bounds (" + std::to_string(index) + ")");
      }
    }
  }
}

TEST_F(PlayWaveTest, NothingPlaysWhileTheDeviceIsClosed) {
  SdlSound sound;
  sound.LoadWaveList(WriteWaveList({SteadySound(1000, kLongSeconds, 1, 1)}), kAnyList);
  sound.PlayWave(0);
  sound.OpenSound();
  ASSERT_TRUE(sound.IsOpen());
  EXPECT_EQ(Mix_Playing(-1), 0) << "a wave started while closed was kept for later";
  sound.PlayWave(0);
  EXPECT_EQ(Mix_Playing(-1), 1);

  sound.CloseSound();
  sound.PlayWave(0);
  sound.OpenSound();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(PlayWaveTest, WhenEveryChannelIsBusyTheOldestVoiceOfTheItemRestartsElseTheOldest) {
  SdlSound sound;
  sound.OpenSound();
  ASSERT_TRUE(sound.IsOpen());
  sound.SetPrimaryFormat(8000);  // keeps the converted minute-long items small
  const PcmSound longWave = SteadySound(1000, kLongSeconds, 1, 1);
  sound.LoadWaveList(WriteWaveList({longWave, longWave, longWave}), kAnyList);
  enum { A, B, C };
  const int channels = Mix_AllocateChannels(-1);
  ASSERT_GE(channels, 4);

  sound.PlayWave(A);  // channel 0, the oldest of all
  for (int i = 1; i < channels; ++i) sound.PlayWave(B);
  ASSERT_EQ(Mix_Playing(-1), channels);
  Mix_Chunk* chunkA = Mix_GetChunk(0);
  Mix_Chunk* chunkB = Mix_GetChunk(1);
  ASSERT_NE(chunkA, chunkB);

  sound.PlayWave(B);  // B restarts its own oldest voice, channel 1, which becomes the youngest
  EXPECT_EQ(Mix_GetChunk(0), chunkA);

  sound.PlayWave(C);  // C has no voice: the oldest of all, channel 0, gives way
  Mix_Chunk* chunkC = Mix_GetChunk(0);
  EXPECT_NE(chunkC, chunkA);
  EXPECT_NE(chunkC, chunkB);

  sound.PlayWave(A);  // A has no voice left: the oldest of all is now channel 2
  EXPECT_EQ(Mix_GetChunk(0), chunkC);
  EXPECT_EQ(Mix_GetChunk(1), chunkB);
  EXPECT_EQ(Mix_GetChunk(2), chunkA);
  for (int i = 3; i < channels; ++i) EXPECT_EQ(Mix_GetChunk(i), chunkB) << "channel " << i;
}

TEST_F(PlayWaveTest, DeviceThatCannotOpenLeavesTheGameSilentAndRunning) {
  struct Case {
    const char* Driver;
    bool Opens;
  };
  for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
    SCOPED_TRACE(c.Driver);
    UseAudioDriver(c.Driver);
    SdlSound sound;
    sound.LoadWaveList(WriteWaveList({SteadySound(8000, 0.01, 1, 1)}), kAnyList);
    bool initialized = false;
    int rateSeen = 0;
    sound.SetOpenedHandler([&] {
      initialized = true;
      rateSeen = sound.DeviceRate();
    });
    EXPECT_NO_THROW(sound.OpenSound());
    EXPECT_EQ(sound.IsOpen(), c.Opens);
    EXPECT_EQ(initialized, c.Opens);
    EXPECT_EQ(rateSeen > 0, c.Opens) << "the handler runs with the device open";
    EXPECT_NO_THROW(sound.PlayWave(0));
    EXPECT_NO_THROW(sound.SetPrimaryFormat(22050));
  }
}

}  // namespace
}  // namespace cirrolux::test
