#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/sdl/sdl_sound.h"
#include "tests/platform_sound/sound_fixture.h"

namespace cirrolux::test {
namespace {

using WaveListTest = SoundTest;

TEST_F(WaveListTest, DamagedFileIsRefusedNamingItAndTheLoadedListIsKept) {
  const PcmSound blip = SteadySound(22050, 0.01, 1000, 1000);
  const std::vector<uint8_t> good = WaveListOf({blip, blip, blip});

  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() / 2] ^= 0x01;  // a click in the middle sound
  // Cut short with its checksum made to fit: the lengths must still hold.
  std::vector<uint8_t> truncated = good;
  truncated.resize(truncated.size() - 3);
  SealList(truncated);
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'X';
  const std::vector<uint8_t> silent = WaveListOf({blip, SteadySound(22050, 0, 0, 0)});
  const std::vector<uint8_t> badWav = SerializeWaveList(
      {WaveListItem{WriteWav(blip)}, WaveListItem{{'R', 'I', 'F', 'X', 0, 0, 0, 0}}});
  // Long in time, though few frames: every item is resampled to the device's rate.
  const std::vector<uint8_t> tooLong = WaveListOf({SteadySound(1000, 400, 1, 1)});

  const std::string path = folder_.File("data.dxw");
  struct Case {
    const char* Name;
    const std::vector<uint8_t>* Bytes;  // null: no file at all
    std::string Message;
  };
  const Case cases[] = {
      {"missing", nullptr, "Cannot open file " + path + ": No such file or directory"},
      {"one bit flipped", &flipped, path + ": damaged (its checksum does not match)"},
      {"truncated", &truncated, path + ": truncated item 2"},
      {"bad magic", &badMagic, path + ": not a Cirrolux list file"},
      {"bad WAV item", &badWav, path + ": item 1: not a WAV file"},
      {"WAV too long", &tooLong, path + ": item 0: WAV too long"},
      {"WAV without samples", &silent, path + ": item 1: WAV has no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SdlSound sound;
    sound.LoadWaveList(WriteFile("good.dxw", WaveListOf({blip, blip})), kAnyList);
    std::remove(path.c_str());
    if (c.Bytes != nullptr) WriteFile("data.dxw", *c.Bytes);
    try {
      sound.LoadWaveList(path, kAnyList);
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
    EXPECT_NO_THROW(sound.PlayWave(1));  // both items loaded before are still there
    EXPECT_THROW(sound.PlayWave(2), ListIndexError);
  }
}

TEST_F(WaveListTest, AsTheGameLoadsItTheListMustHoldEverySoundTheGamePlays) {
  const PcmSound blip = SteadySound(22050, 0.01, 1000, 1000);
  SdlSound sound;
  const std::string thirteen =
      WriteFile("thirteen.dxw", WaveListOf(std::vector<PcmSound>(wave::Count - 1, blip)));
  try {
    sound.LoadWaveList(thirteen);
    ADD_FAILURE() << "accepted";
  } catch (const DataFileError& error) {
    EXPECT_EQ(error.what(), thirteen + ": holds 13 sounds; the game needs 14");
  }
  EXPECT_THROW(sound.PlayWave(0), ListIndexError);  // nothing was loaded

  const std::vector<PcmSound> fourteen(wave::Count, blip);
  sound.LoadWaveList(WriteFile("fourteen.dxw", WaveListOf(fourteen)));
  EXPECT_NO_THROW(sound.PlayWave(wave::Cue));
}

// Every sound is resampled to the device's rate, so a list is bounded by the length of its sounds
// in time, all together: checked from the headers before any sound is decoded.
TEST_F(WaveListTest, SoundsLongerThanTwoMinutesInAllAreRefused) {
  const struct {
    size_t Sounds;
    double Seconds;  // of each, at 1000 Hz
    std::string Refusal;
  } cases[] = {
      {wave::Count, 8.571, ""},  // 119.994 s
      {wave::Count, 8.572, "sounds of 120.008 s in all; a list holds at most 120 s"},
      {2, 60.0, ""},
      {2, 60.001, "sounds of 120.002 s in all; a list holds at most 120 s"},
      {1, 120.001, "item 0: WAV too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Sounds) + " sounds of " + std::to_string(c.Seconds) + " s");
    const std::string path =
        WriteWaveList(std::vector<PcmSound>(c.Sounds, SteadySound(1000, c.Seconds, 100, -100)));
    SdlSound sound;
    sound.OpenSound();
    try {
      sound.LoadWaveList(path, kAnyList);
      EXPECT_EQ(c.Refusal, "");
      EXPECT_NO_THROW(sound.PlayWave(static_cast<int>(c.Sounds) - 1));
    } catch (const DataFileError& error) {
      EXPECT_EQ(error.what(), c.Refusal.empty() ? "(loaded)" : path + ": " + c.Refusal);
    }
  }
}

}  // namespace
}  // namespace cirrolux::test
