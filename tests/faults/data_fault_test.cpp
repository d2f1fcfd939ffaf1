// Damaged data files and a missing sound device. A damaged or short list ends the game with a
// message box that names the file; damaged or vanished music and a sound device that cannot open
// leave the game playing without them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "tests/faults/fault_support.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Bytes = std::string;

// Rewrites one file of the game's folder through `change`.
std::function<void(const std::string&)> Damage(const std::string& file,
                                               const std::function<void(Bytes&)>& change) {
  return [file, change](const std::string& folder) {
    const std::string path = folder + "/" + file;
    Bytes bytes = ReadFile(path);
    change(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
}

uint16_t U16(const Bytes& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t U32(const Bytes& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}
void PutU16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// Where item `index` of a list starts: its header (an image item's 9 bytes, then the payload's
// length, then the payload). Walks the lengths of the items before it.
size_t ItemAt(const Bytes& list, size_t index) {
  const size_t fields = list.compare(0, 4, "CXIL") == 0 ? 9 : 0;
  size_t at = 8;
  for (size_t i = 0; i < index; ++i) at += fields + 4 + U32(list, at + fields);
  return at;
}
size_t PayloadAt(const Bytes& list, size_t index) {
  return ItemAt(list, index) + (list.compare(0, 4, "CXIL") == 0 ? 9 : 0) + 4;
}
// The start of a named chunk inside an item's PNG or WAV file.
size_t ChunkAt(const Bytes& list, size_t index, const char* tag) {
  return list.find(tag, PayloadAt(list, index));
}

// The size of an item's picture, "<width>x<height>", from its PNG header (the art may change it).
std::string PictureSize(const Bytes& list, size_t index) {
  const size_t header = PayloadAt(list, index) + 16;  // the signature, IHDR's length and name
  const auto big = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(list[at + i]);
    return v;
  };
  return std::to_string(big(header)) + "x" + std::to_string(big(header + 4));
}

void Seal(Bytes& list) {
  SealList(std::span(reinterpret_cast<uint8_t*>(list.data()), list.size()));
}

// What a tester changes in a list with a hex editor.
using Edit = std::function<void(Bytes&)>;

// Fields of an image item: pattern width, pattern height, colour, flags.
Edit PatternWidth(size_t item, uint16_t width) {
  return [=](Bytes& b) { PutU16(b, ItemAt(b, item), width); };
}
Edit Colour(size_t item, uint32_t rgb) {
  return [=](Bytes& b) { PutU32(b, ItemAt(b, item) + 4, rgb); };
}
Edit Flags(size_t item, uint8_t value) {
  return [=](Bytes& b) { b[ItemAt(b, item) + 8] = static_cast<char>(value); };
}
Edit DrawnWhole(size_t item) {  // the flag cleared, and the colour with it
  return [=](Bytes& b) {
    PutU32(b, ItemAt(b, item) + 4, 0);
    b[ItemAt(b, item) + 8] = 0;
  };
}
Edit FlipInPicture(size_t item) {
  return [=](Bytes& b) { b[ChunkAt(b, item, "IDAT") + 4 + 40] ^= 0x10; };
}
// Fields of a WAV: the rate 4 bytes into the format chunk's body, the data size after "data".
Edit SampleRate(size_t item, uint32_t hz) {
  return [=](Bytes& b) { PutU32(b, ChunkAt(b, item, "fmt ") + 8 + 4, hz); };
}
Edit DataSize(size_t item, uint32_t bytes) {
  return [=](Bytes& b) { PutU32(b, ChunkAt(b, item, "data") + 4, bytes); };
}
Edit FlipInSamples(size_t item) {
  return [=](Bytes& b) { b[ChunkAt(b, item, "data") + 8 + 2001] ^= 0x40; };
}
// The edit with the checksum made to fit.
Edit Sealed(const Edit& change) {
  return [=](Bytes& b) {
    change(b);
    Seal(b);
  };
}

// The item count of a list file, a 16-bit word after the magic and the version.
uint16_t CountOf(const Bytes& list) { return U16(list, 6); }

struct ListCase {
  std::string Name;
  const char* File;
  std::function<void(Bytes&)> Change;
  std::string Reason;  // what the message says after the file's path
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.Name; }

constexpr char kChecksum[] = "damaged (its checksum does not match)";

// What a tester did to the game's lists with a hex editor, each as a damaged file (the checksum
// left as it was) and, where the game's own checks must find it too, with the checksum made to fit
// (as another program writing the list wrongly would): a pattern size, a transparent colour or its
// flag, a sample rate or a data size changed, a byte flipped inside compressed pictures or sound
// samples; and lists damaged as a whole.
std::vector<ListCase> ListCases() {
  const Bytes images = ReadFile(std::string(CIRROLUX_GAME_DIR) + "/data.dxg");
  const std::string nearTarget = PictureSize(images, image::NearTarget);
  const int nearTargetPatternHeight = U16(images, ItemAt(images, image::NearTarget) + 2);
  using image::Cursor, image::Digits, image::NearTarget, image::Sky, image::TitlePicture;
  constexpr size_t kShot = wave::Shot;
  constexpr size_t kAmbience = wave::FirstAmbience + 1;
  struct Kind {
    const char* Name;
    const char* File;
    std::function<void(Bytes&)> Change;
    std::string ReasonWhenSealed;  // empty: a file the game plays when its checksum fits
  };
  const Kind kinds[] = {
      {"digits 19 pixels apart instead of 18", "data.dxg", PatternWidth(Digits, 19), ""},
      {"near target patterns 2000 pixels wide", "data.dxg", PatternWidth(NearTarget, 2000),
       "item 12: pattern 2000x" + std::to_string(nearTargetPatternHeight) +
           " is larger than the picture (" + nearTarget + ")"},
      {"title picture's flag cleared", "data.dxg", Flags(TitlePicture, 0),
       "item 16 stores a transparent colour but is drawn without one"},
      {"title picture drawn whole", "data.dxg", DrawnWhole(TitlePicture),
       "item 16: the game draws this picture (title-picture) with a transparent colour, and none "
       "is set"},
      {"cursor drawn whole", "data.dxg", DrawnWhole(Cursor),
       "item 1: the game draws this picture (cursor) with a transparent colour, and none is set"},
      {"title picture's transparent colour changed", "data.dxg", Colour(TitlePicture, 0x7F00FF),
       "item 16: no pixel has the transparent colour 7F00FF"},
      {"cursor's transparent colour changed", "data.dxg", Colour(Cursor, 0x00FF00),
       "item 1: no pixel has the transparent colour 00FF00"},
      {"sky with a transparent colour", "data.dxg", Flags(Sky, 1),
       "item 14: the game draws this picture (sky) without a transparent colour, and one is set"},
      {"byte flipped in the title picture's compressed data", "data.dxg",
       FlipInPicture(TitlePicture), "item 16: cannot decode the picture"},
      {"byte flipped in the near target's compressed data", "data.dxg", FlipInPicture(NearTarget),
       "item 12: cannot decode the picture"},
      {"shot at 1000 Hz", "data.dxw", SampleRate(kShot, 1000), ""},
      {"shot with a data size of 0", "data.dxw", DataSize(kShot, 0), "item 0: WAV has no samples"},
      {"byte flipped in the shot's samples", "data.dxw", FlipInSamples(kShot), ""},
      {"byte flipped in an ambience sound's samples", "data.dxw", FlipInSamples(kAmbience), ""},
  };
  std::vector<ListCase> cases;
  for (const Kind& kind : kinds) {
    cases.push_back({std::string(kind.Name), kind.File, kind.Change, kChecksum});
    if (!kind.ReasonWhenSealed.empty()) {
      cases.push_back({std::string(kind.Name) + ", checksum made to fit", kind.File,
                       Sealed(kind.Change), kind.ReasonWhenSealed});
    }
  }

  const auto cut = [](Bytes& b) { b.resize(b.size() / 2); };
  const auto empty = [](Bytes& b) { b.clear(); };
  const auto count = [](int delta) {
    return [=](Bytes& b) { PutU16(b, 6, static_cast<uint16_t>(CountOf(b) + delta)); };
  };
  // The last item left out, the rest as it was: a list the game has too few of.
  const auto lastLeftOut = [](Bytes& b) {
    const uint16_t last = static_cast<uint16_t>(CountOf(b) - 1);
    b.resize(ItemAt(b, last) + 4);
    PutU16(b, 6, last);
    Seal(b);
  };
  const std::vector<ListCase> whole = {
      {"image list empty", "data.dxg", empty, "truncated header"},
      {"image list cut in half", "data.dxg", cut, kChecksum},
      {"image list with a count one too high", "data.dxg", count(1), kChecksum},
      {"image list with a count one too high, checksum made to fit", "data.dxg", Sealed(count(1)),
       "truncated item " + std::to_string(CountOf(images))},
      {"image list with a count one too low, checksum made to fit", "data.dxg", Sealed(count(-1)),
       "unexpected bytes after the last item"},
      {"bit flip in a PNG signature", "data.dxg", [](Bytes& b) { b[PayloadAt(b, 0) + 1] ^= 0x01; },
       kChecksum},
      {"image list of 25 pictures", "data.dxg", lastLeftOut,
       "holds 25 pictures; the game needs 26"},
      {"wave list empty", "data.dxw", empty, "truncated header"},
      {"wave list cut in half", "data.dxw", cut, kChecksum},
      {"wave list with a count one too low, checksum made to fit", "data.dxw", Sealed(count(-1)),
       "unexpected bytes after the last item"},
      {"bit flip in a WAV chunk name", "data.dxw",
       Sealed([](Bytes& b) { b[PayloadAt(b, 0) + 12] ^= 0x01; }),
       "item 0: WAV data before its format"},
      {"wave list of 13 sounds", "data.dxw", lastLeftOut, "holds 13 sounds; the game needs 14"},
  };
  cases.insert(cases.end(), whole.begin(), whole.end());
  return cases;
}

// The lists the test damages are the game's own, as the pack tool builds them from their pictures
// and sounds: extracted and packed again, they come back byte for byte.
TEST(DataFaults, TheGamesListsArePackedAgainByThePackToolToTheSameBytes) {
  for (const char* list : {"data.dxg", "data.dxw"}) {
    SCOPED_TRACE(list);
    TempFolder work;
    const std::string original = std::string(CIRROLUX_GAME_DIR) + "/" + list;
    const auto extracted = RunProcess(CIRROLUX_PACK, {"extract", original, work.File("items")});
    ASSERT_EQ(extracted.ExitCode, 0) << extracted.Err;
    const char* command = std::string(list) == "data.dxg" ? "images" : "waves";
    const auto packed = RunProcess(CIRROLUX_PACK, {command, work.File("items"), work.File(list)});
    ASSERT_EQ(packed.ExitCode, 0) << packed.Err;
    EXPECT_TRUE(ReadFile(work.File(list)) == ReadFile(original));
  }
}

class DamagedList : public ::testing::TestWithParam<ListCase> {};

TEST_P(DamagedList, EndsTheGameWithAMessageNamingTheFile) {
  const ListCase& c = GetParam();
  // Without a display the box cannot show, and its caption and text go to stderr.
  const GameSetup setup{.Config = WindowedConfig(), .Prepare = Damage(c.File, c.Change)};
  const ProcessResult headless = RunWithoutDisplay(setup, milliseconds(60000));
  EXPECT_EQ(headless.ExitCode, 1) << headless.Err;
  EXPECT_NE(headless.Err.find(std::string(kErrorBoxCaption) + "\n"), std::string::npos)
      << headless.Err;
  EXPECT_NE(headless.Err.find("/" + std::string(c.File) + ": " + c.Reason + "\n"),
            std::string::npos)
      << headless.Err;

  // In the X server the player sees the box, and no main window.
  XServer x;
  GameUnderTest game(x, setup);
  ASSERT_TRUE(x.WaitForWindow(kErrorBoxCaption, seconds(60)).has_value()) << game.Process().Err();
  EXPECT_FALSE(x.WaitForWindow(MainCaption(), milliseconds(0)).has_value());
  EXPECT_TRUE(CloseMessageBox(x, kErrorBoxCaption, seconds(5)));
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 1) << game.Process().Err();
}

// One test a case, named after it ("image list cut in half": ImageListCutInHalf).
std::string CaseName(const ::testing::TestParamInfo<ListCase>& info) {
  std::string name;
  bool wordStart = true;
  for (const char ch : info.param.Name) {
    if (ch == '\'') continue;  // "picture's": Pictures
    if (std::isalnum(static_cast<unsigned char>(ch)) == 0) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
    wordStart = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(DataFaults, DamagedList, ::testing::ValuesIn(ListCases()), CaseName);

// Changes the game plays as they are once their checksum fits: the pack tool would pack them, and
// the game draws a digit pattern that lacks (a blank) and plays a sound at its own rate.
TEST(DataFaults, ListsWhoseChecksumFitsAndThatTheToolWouldPackStartTheGame) {
  const struct {
    const char* Name;
    const char* File;
    std::function<void(Bytes&)> Change;
  } cases[] = {
      {"digits 19 pixels apart", "data.dxg", Sealed(PatternWidth(image::Digits, 19))},
      {"shot at 1000 Hz", "data.dxw", Sealed(SampleRate(wave::Shot, 1000))},
  };
  XServer x;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    GameUnderTest game(x,
                       GameSetup{.Config = WindowedConfig(), .Prepare = Damage(c.File, c.Change)});
    game.WaitForMainWindow();
    game.Key("space");  // leaves the title
    game.Key("Escape");
    EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
  }
}

TEST(DataFaults, DamagedMusicLeavesTheGamePlayingWithoutMusic) {
  const Bytes music = ReadFile(std::string(CIRROLUX_GAME_DIR) + "/music.xm");
  struct Case {
    const char* Name;
    std::function<void(Bytes&)> Change;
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
    SCOPED_TRACE(c.Name);
    const std::string audio = capture.File(std::string(c.Name) + ".raw");
    GameUnderTest game(x, GameSetup{.Config = WindowedConfig(),
                                    .Env = DiskAudio(audio),
                                    .Prepare = Damage("music.xm", c.Change)});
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
    const char* Name;
    std::function<void(const std::string& path)> Remove;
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
    SCOPED_TRACE(c.Name);
    const std::string audio = capture.File("mixed.raw");
    std::filesystem::remove(audio);
    GameUnderTest game(x, GameSetup{.Config = WindowedConfig(), .Env = DiskAudio(audio)});
    game.WaitForMainWindow();
    ASSERT_TRUE(WaitForSound(audio, 4410, seconds(20)).has_value()) << "no music at start";
    game.Key("Pause");  // leaves the title
    game.Key("Pause");  // paused: no sound effects from here on
    c.Remove(game.File("music.xm"));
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
      x, GameSetup{.Config = WindowedConfig(), .Env = {{"SDL_AUDIODRIVER", "none-such"}}});
  game.WaitForMainWindow();
  EXPECT_EQ(game.Screenshot().Width, 800);  // F11 plays its sound first: nothing to play it on
  game.Key("alt+Return");                   // closes and reopens the device that cannot open
  game.Key("space");
  EXPECT_EQ(game.Screenshot().Width, 800);
  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

}  // namespace
}  // namespace cirrolux::test
