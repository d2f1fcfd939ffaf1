/*
 * Tests the game's music path at three levels. Loading the music library: every way it can fail
 * gives the same start-up error. The module renderer's function table used directly, to create,
 * render, rewind and destroy a module. SdlMusicPlayer together with SdlSound: a module plays only
 * when it is loaded and the device is open, a module prepared on its own thread is used only by
 * the first load of its file, and the device opens and closes at any requested rate.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/music/music_api.h"
#include "platform/sdl/music_player.h"
#include "platform/sdl/sdl_sound.h"
#include "tests/platform_sound/sound_fixture.h"

namespace cirrolux::test {
namespace {

using MusicPlayerTest = SoundTest;

TEST_F(MusicPlayerTest, LibraryThatCannotServeGivesTheStartUpError) {
  folder_.Write("text.so", "This is not a shared library.\n");
  struct Case {
    const char* Name;
    std::string Path;
  };
  // The last two paths come from the build, as libraries that load but cannot serve; the first two
  // are a missing file and a text file.
  const Case cases[] = {
      {"missing", folder_.File("libcirrolux-music.so")},
      {"not a library", folder_.File("text.so")},
      {"no entry point", MUSIC_WITHOUT_ENTRY_POINT},
      {"another version", MUSIC_OF_ANOTHER_VERSION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      // Load and the player's constructor are both inside the try, so the error may come from
      // either.
      SdlMusicPlayer player(MusicLibrary::Load(c.Path));
      ADD_FAILURE() << "no error";
    } catch (const GameError& error) {
      EXPECT_STREQ(error.what(), "MppSdk.Dll Initialization Failed!");
    }
  }
  EXPECT_NO_THROW(SdlMusicPlayer(MusicLibrary::Load(MUSIC_LIBRARY)));
}

class MusicRendererTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // TearDown runs before the fixture's members are destroyed, so module_ is destroyed while
    // library_ is still held.
    library_ = MusicLibrary::Load(MUSIC_LIBRARY);
    ASSERT_NE(library_, nullptr);
    api_ = library_->Functions();
    const std::vector<uint8_t> tune = WriteTestTune(TestTune{});
    module_ = api_->create(tune.data(), tune.size(), nullptr, nullptr);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    if (module_ != nullptr) api_->destroy(module_);
  }

  std::vector<int16_t> Render(int32_t rate, size_t frames) {
    std::vector<int16_t> out(2 * frames);
    // render returns the frames it produced, two samples each; a refused rate gives 0 frames and
    // an empty vector, and 256 frames give 512 samples.
    out.resize(2 * api_->render(module_, rate, frames, out.data()));
    return out;
  }

  std::shared_ptr<const MusicLibrary> library_;
  const CirroluxMusicApi* api_ = nullptr;
  CirroluxMusicModule* module_ = nullptr;
};

TEST_F(MusicRendererTest, BytesThatAreNotAModuleGiveNoModule) {
  const std::string text = "Extended Module: but nothing after it";
  EXPECT_EQ(api_->create(text.data(), text.size(), nullptr, nullptr), nullptr);
  EXPECT_EQ(api_->create(text.data(), 0, nullptr, nullptr), nullptr);
}

TEST_F(MusicRendererTest, RendersOnlyAtRatesItCanTake) {
  struct Case {
    int32_t Rate;
    bool Renders;
  };
  // The cases put the accepted rates at 8000 to 192000 Hz inclusive; zero, negative and
  // out-of-range rates render nothing.
  const Case cases[] = {{0, false},    {1, false},     {7999, false},   {8000, true},
                        {44100, true}, {192000, true}, {192001, false}, {-44100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rate);
    // Rewinding before each case makes every render start at the song's beginning, whatever the
    // case before it played.
    api_->rewind(module_);
    EXPECT_EQ(Render(c.Rate, 256).size(), c.Renders ? 512u : 0u);
  }
}

TEST_F(MusicRendererTest, RewindStartsTheSongAgainFromSilence) {
  const std::vector<int16_t> first = Render(44100, 4096);
  Render(44100, 10000);  // into the note, whose voice must not carry over
  api_->rewind(module_);
  // The first 4096 frames after a rewind must match the first render sample for sample; a voice
  // still sounding from the note would change them.
  EXPECT_EQ(Render(44100, 4096), first);
}

TEST_F(MusicPlayerTest, PlaysOnlyWithAModuleLoadedForAnOpenDevice) {
  const std::string tune = WriteTune(TestTune{});
  folder_.Write("notes.txt", "not a module");
  struct Case {
    const char* Name;
    std::string File;
    bool DeviceOpen;
    bool Plays;
  };
  const Case cases[] = {
      {"module", tune, true, true},
      {"missing file", folder_.File("none.xm"), true, false},
      {"not a module", folder_.File("notes.txt"), true, false},
      {"device closed", tune, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SdlSound sound;
    if (c.DeviceOpen) sound.OpenSound();
    SdlMusicPlayer player(MusicLibrary::Load(MUSIC_LIBRARY));
    player.SetFilename(c.File);
    // A missing or bad file is not an exception: it only leaves nothing to play, as Playing shows.
    EXPECT_NO_THROW(player.LoadModule());
    player.PlayModule(true);
    EXPECT_EQ(player.Playing(), c.Plays);
    player.StopModule();
    EXPECT_FALSE(player.Playing());
    // Stopping keeps the module loaded, so it can play again, this time without looping.
    player.PlayModule(false);
    EXPECT_EQ(player.Playing(), c.Plays);
    player.UnloadModule();
    // A second unload finds nothing loaded and must be harmless.
    player.UnloadModule();
    EXPECT_FALSE(player.Playing());
    player.PlayModule(true);
    EXPECT_FALSE(player.Playing()) << "played without a module";
  }
}

// At start the module is loaded ahead, on a thread of its own: the player plays that module when
// it loads the same file, and reads the file itself for any other, or a second time.
TEST_F(MusicPlayerTest, APreparedModuleIsPlayedByTheFirstLoadOfItsFile) {
  const std::string kept = WriteTune(TestTune{});  // a copy, for the file the cases remove
  const std::string tune = folder_.File("tune.xm");
  folder_.Write("notes.txt", "not a module");
  struct Case {
    const char* Name;
    std::string Prepared;
    std::string Loaded;
    bool FirstPlays, SecondPlays;
  };
  const Case cases[] = {
      {"the same file, gone by the time the player loads it", tune, tune, true, false},
      {"another file", tune, kept, true, true},
      {"another file, missing", tune, folder_.File("none.xm"), false, false},
      {"not a module", folder_.File("notes.txt"), folder_.File("notes.txt"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts with tune.xm back in place, since the case before removed it.
    std::filesystem::copy_file(kept, tune, std::filesystem::copy_options::overwrite_existing);
    auto library = MusicLibrary::Load(MUSIC_LIBRARY);
    auto prepared = std::make_unique<PreparedModule>(library, c.Prepared);
    // Waiting lets the prepared thread finish reading the file before it is removed, so what it
    // loaded comes from the file alone.
    prepared->Wait();
    // With the file gone, a load that reads the file fails; in the first case only the prepared
    // module can play, and the second load, which reads the file, finds nothing.
    std::filesystem::remove(tune);
    SdlSound sound;
    sound.OpenSound();
    SdlMusicPlayer player(library, std::move(prepared));
    player.SetFilename(c.Loaded);
    player.LoadModule();
    player.PlayModule(true);
    EXPECT_EQ(player.Playing(), c.FirstPlays);
    player.LoadModule();
    player.PlayModule(true);
    EXPECT_EQ(player.Playing(), c.SecondPlays);
    player.UnloadModule();
  }
}

// SDL_mixer takes nonsense rates such as 1 Hz and then hangs when the device closes; the module
// renderer fails at 0 Hz. A hang here ends in the test runner's time-out.
TEST_F(MusicPlayerTest, DeviceOpensAndClosesAtAnyRequestedRate) {
  const std::string tune = WriteTune(TestTune{});
  const std::string waves = WriteWaveList({SteadySound(22050, 0.2, 1000, 1000)});
  struct Case {
    uint32_t Rate;
    bool Taken;  // else the device keeps its own rate
  };
  for (const Case& c :
       {Case{0, false}, Case{1, false}, Case{8000, true}, Case{44100, true}, Case{200000, false}}) {
    SCOPED_TRACE(c.Rate);
    SdlSound sound;
    sound.LoadWaveList(waves, kAnyList);
    sound.OpenSound();
    ASSERT_TRUE(sound.IsOpen());
    const int ownRate = sound.DeviceRate();
    // Rates of 0, 1 and 200000 Hz are not taken: the device stays open at its own rate.
    sound.SetPrimaryFormat(c.Rate);
    ASSERT_TRUE(sound.IsOpen());
    EXPECT_EQ(sound.DeviceRate(), c.Taken ? static_cast<int>(c.Rate) : ownRate);
    EXPECT_EQ(sound.DeviceChannels(), 2);

    SdlMusicPlayer player(MusicLibrary::Load(MUSIC_LIBRARY));
    player.SetFilename(tune);
    player.LoadModule();
    player.PlayModule(true);
    EXPECT_TRUE(player.Playing());
    sound.PlayWave(0);
    // The module and the wave must be mixed at this rate for a while, so that a rate the renderer
    // or the mixer cannot take shows up here or when the device closes.
    SDL_Delay(50);  // let the device mix a few buffers at this rate
    player.UnloadModule();
    sound.CloseSound();
    EXPECT_FALSE(sound.IsOpen());
    // A closed device reports a rate of 0.
    EXPECT_EQ(sound.DeviceRate(), 0);
  }
}

}  // namespace
}  // namespace cirrolux::test
