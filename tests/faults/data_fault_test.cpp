// Damaged data files and a missing sound device. A damaged list ends the game with a message box
// that names the file; damaged or vanished music and a sound device that cannot open leave the
// game playing without them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/faults/fault_support.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Bytes = std::string;

// Rewrites one file of the game's folder through `change`.
std::function<void(const std::string&)> Damage(const std::string& file,
                                               std::function<void(Bytes&)> change) {
  return [file, change](const std::string& folder) {
    const std::string path = folder + "/" + file;
    Bytes bytes = ReadFile(path);
    change(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
}

// The item count of a list file, a 16-bit word after the magic and the version.
uint16_t CountOf(const Bytes& list) {
  return static_cast<uint16_t>(static_cast<uint8_t>(list[6]) | static_cast<uint8_t>(list[7]) << 8);
}
void SetCount(Bytes& list, int count) {
  list[6] = static_cast<char>(count & 0xFF);
  list[7] = static_cast<char>(count >> 8);
}

struct ListCase {
  const char* name;
  const char* file;
  std::function<void(Bytes&)> change;
  std::string reason;  // what the message says after the file's path
};

std::vector<ListCase> ListCases() {
  const Bytes images = ReadFile(std::string(CIRROLUX_GAME_DIR) + "/data.dxg");
  const Bytes waves = ReadFile(std::string(CIRROLUX_GAME_DIR) + "/data.dxw");
  const auto cut = [](Bytes& b) { b.resize(b.size() / 2); };
  const auto empty = [](Bytes& b) { b.clear(); };
  const auto oneMore = [](Bytes& b) { SetCount(b, CountOf(b) + 1); };
  const auto oneLess = [](Bytes& b) { SetCount(b, CountOf(b) - 1); };
  // Item 0 of the image list: 8 bytes of list header, 9 of item header, the 4-byte length, then
  // its PNG; of the wave list: the 8-byte header, the length, then its WAV, whose first chunk
  // ("fmt ") follows the 12-byte RIFF header.
  constexpr size_t kFirstPng = 8 + 9 + 4;
  constexpr size_t kFirstWavChunk = 8 + 4 + 12;
  return {
      {"image list empty", "data.dxg", empty, "truncated header"},
      {"image list cut in half", "data.dxg", cut, "truncated item "},
      {"image list with a count one too high", "data.dxg", oneMore,
       "truncated item " + std::to_string(CountOf(images))},
      {"image list with a count one too low", "data.dxg", oneLess,
       "unexpected bytes after the last item"},
      {"bit flip in a PNG signature", "data.dxg", [](Bytes& b) { b[kFirstPng + 1] ^= 0x01; },
       "item 0 is not a PNG picture"},
      {"bit flip in a picture's pixels", "data.dxg",
       [](Bytes& b) { b[b.find("IDAT", kFirstPng) + 4 + 8] ^= 0x10; },
       "cannot decode the picture of item 0"},
      {"wave list empty", "data.dxw", empty, "truncated header"},
      {"wave list cut in half", "data.dxw", cut, "truncated item "},
      {"wave list with a count one too high", "data.dxw", oneMore,
       "truncated item " + std::to_string(CountOf(waves))},
      {"wave list with a count one too low", "data.dxw", oneLess,
       "unexpected bytes after the last item"},
      {"bit flip in a WAV chunk name", "data.dxw", [](Bytes& b) { b[kFirstWavChunk] ^= 0x01; },
       "item 0: WAV data before its format"},
  };
}

TEST(DataFaults, ADamagedListEndsTheGameWithAMessageNamingTheFile) {
  XServer x;
  for (const ListCase& c : ListCases()) {
    SCOPED_TRACE(c.name);
    // Without a display the box cannot show, and its caption and text go to stderr.
    const GameSetup setup{.config = WindowedConfig(), .prepare = Damage(c.file, c.change)};
    const ProcessResult headless = RunWithoutDisplay(setup, milliseconds(60000));
    EXPECT_EQ(headless.exitCode, 1) << headless.err;
    EXPECT_NE(headless.err.find(std::string(kErrorBoxCaption) + "\n"), std::string::npos)
        << headless.err;
    EXPECT_NE(headless.err.find("/" + std::string(c.file) + ": " + c.reason), std::string::npos)
        << headless.err;

    // In the X server the player sees the box, and no main window.
    GameUnderTest game(x, setup);
    ASSERT_TRUE(x.WaitForWindow(kErrorBoxCaption, seconds(60)).has_value())
        << game.Process().Err();
    EXPECT_FALSE(x.WaitForWindow(MainCaption(), milliseconds(0)).has_value());
    EXPECT_TRUE(CloseMessageBox(x, kErrorBoxCaption, seconds(5)));
    EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 1) << game.Process().Err();
  }
}

TEST(DataFaults, DamagedMusicLeavesTheGamePlayingWithoutMusic) {
  const Bytes music = ReadFile(std::string(CIRROLUX_GAME_DIR) + "/music.xm");
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
  };
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"cut inside its header", [](Bytes& b) { b.resize(40); }},
      {"bit flip in its magic", [](Bytes& b) { b[3] ^= 0x01; }},
      {"text instead of a module", [](Bytes& b) { b.assign(2000, 'x'); }},
  };
  XServer x;
  TempFolder capture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string audio = capture.File(std::string(c.name) + ".raw");
    GameUnderTest game(x, GameSetup{.config = WindowedConfig(),
                                    .env = DiskAudio(audio),
                                    .prepare = Damage("music.xm", c.change)});
    game.WaitForMainWindow();
    // A second of the title, where only music could sound.
    const auto title = WaitForAudio(audio, kAudioBytesPerSecond, seconds(20));
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(Peak(*title), 0) << "music from a damaged file";
    // The sound effects still play: leaving the title has its sound.
    game.Key("space");
    EXPECT_TRUE(WaitForSound(audio, 4410, seconds(20)).has_value()) << "no sound at all";
    game.Key("Escape");
    EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
  }
}

TEST(DataFaults, MusicThatVanishesBeforeADisplaySwitchIsNotPlayedAfterIt) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> remove;
  };
  const Case cases[] = {
      {"deleted", [](const std::string& path) { std::filesystem::remove(path); }},
      {"replaced by a folder",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       }},
  };
  XServer x(1024, 768, true);  // a window manager, as for every display switch
  TempFolder capture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string audio = capture.File("mixed.raw");
    std::filesystem::remove(audio);
    GameUnderTest game(x, GameSetup{.config = WindowedConfig(), .env = DiskAudio(audio)});
    game.WaitForMainWindow();
    ASSERT_TRUE(WaitForSound(audio, 4410, seconds(20)).has_value()) << "no music at start";
    game.Key("Pause");  // leaves the title
    game.Key("Pause");  // paused: no sound effects from here on
    c.remove(game.File("music.xm"));
    std::filesystem::remove(audio);
    game.Key("alt+Return");  // reopens the sound device, which loads the music anew
    const auto after = WaitForAudio(audio, kAudioBytesPerSecond, seconds(20));
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(Peak(*after), 0) << "music after the file went";
    game.Key("F1");  // the help, with its sound: the device works
    EXPECT_TRUE(WaitForSound(audio, 4410, seconds(20)).has_value()) << "no sound at all";
    game.Key("Escape");
    EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
  }
}

TEST(DataFaults, WithoutASoundDeviceTheGameRunsSilent) {
  XServer x(1024, 768, true);
  GameUnderTest game(
      x, GameSetup{.config = WindowedConfig(), .env = {{"SDL_AUDIODRIVER", "none-such"}}});
  game.WaitForMainWindow();
  EXPECT_EQ(game.Screenshot().width, 800);  // F11 plays its sound first: nothing to play it on
  game.Key("alt+Return");                   // closes and reopens the device that cannot open
  game.Key("space");
  EXPECT_EQ(game.Screenshot().width, 800);
  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

}  // namespace
}  // namespace cirrolux::test
