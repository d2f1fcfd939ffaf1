// cirrolux-pack, run as the real executable on pictures and sounds made here: packing, listing and
// extracting, the round trip back to the same bytes, and the errors that must name the file at
// fault, among them every check the game makes when it loads a list.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/formats/wav.h"
#include "tests/support/process.h"

namespace cirrolux {
namespace {

using test::ReadFile;
using test::RunProcess;
using test::TempFolder;

// Conversions between the parsers' byte vectors and the strings that ReadFile and Write use.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// A picture of two halves, the left one in the colour a manifest below uses as its key.
void SavePng(const std::string& path, int width, int height) {
  // A 24-bit RGB surface, so the saved PNG holds exactly the two fill colours.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Rect left{0, 0, width / 2, height};
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x20, 0x60, 0xC0));
  // The left half is width / 2 pixels, rounded down: 15 of a 30-pixel picture. The right half
  // keeps the first fill, 2060C0, which the image test uses as a key that some pixels really have.
  SDL_FillRect(surface, &left, SDL_MapRGB(surface->format, 0xFF, 0x00, 0xFF));
  const int saved = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  ASSERT_EQ(saved, 0) << IMG_GetError();
}

// A rising ramp, so that no two sounds are alike.
std::string Wav(uint32_t rate, uint16_t channels, size_t frames) {
  PcmSound sound;
  sound.SampleRate = rate;
  sound.Channels = channels;
  // Samples run 0, 1, 2 … across interleaved channels, so frames × channels samples are written.
  // Zero frames gives a WAV with no samples.
  for (size_t i = 0; i < frames * channels; ++i) sound.Samples.push_back(static_cast<int16_t>(i));
  return Text(WriteWav(sound));
}

// A manifest line for every index the game uses: `file` for each, with the transparent colour the
// game draws each index with (magenta, none for the sky tiles); `lines` replaces lines by index.
std::string ImageManifest(const std::string& file, const std::map<int, std::string>& lines = {},
                          int count = image::Count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const auto replaced = lines.find(i);
    // The key is chosen by the game's own table for the index, so a default line always passes the
    // tool's transparency checks.
    const char* key = kImageUses[static_cast<size_t>(i)].Key == KeyColour::None ? "none" : "FF00FF";
    text +=
        replaced != lines.end() ? replaced->second : std::to_string(i) + " " + file + " 0 0 " + key;
    text += "\n";
  }
  return text;
}

std::string WaveManifest(const std::string& file, const std::map<int, std::string>& lines = {},
                         int count = wave::Count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const auto replaced = lines.find(i);
    // Each sound index gets the one file unless `lines` replaces its line; `count` lets a case
    // write one line too few.
    text += (replaced != lines.end() ? replaced->second : std::to_string(i) + " " + file) + "\n";
  }
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newlines, and text ending in a newline gives no trailing empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The checksum a list stores in its last four bytes, as `list` prints it.
std::string StoredChecksum(const std::string& list) {
  char text[16];
  uint32_t crc = 0;
  // Reads the last four bytes low byte first: the byte at i = 3, the last one, ends up most
  // significant. Trailing bytes 78 56 34 12 give 0x12345678.
  for (int i = 3; i >= 0; --i) crc = crc << 8 | static_cast<uint8_t>(list[list.size() - 4 + i]);
  // Eight upper-case hex digits, zero-padded, matching the header line that list prints.
  std::snprintf(text, sizeof text, "%08X", crc);
  return text;
}

TEST(PackTool, ImagesPackListExtractAndPackAgainToTheSameBytes) {
  TempFolder source;
  // The sizes fix the pattern counts listed below: 64x16 cut into 16x16 gives 4, and 50x24 cut
  // into 10x12 gives 5 × 2 = 10.
  SavePng(source.File("a.png"), 64, 16);
  SavePng(source.File("b.png"), 30, 20);
  SavePng(source.File("c.png"), 50, 24);
  // Comments, a blank line, a tab and a Windows line end are all part of a hand-written manifest.
  source.Write(
      "images.txt",
      "# test pictures\n" + ImageManifest("a.png", {{0, "0 a.png 16 16 FF00FF"},
                                                    {1, "\n1\tb.png 0 0 ff00ff   # drawn whole"},
                                                    {2, "2 c.png 10 12 2060c0\r"},
                                                    {14, "14 b.png 0 0 none"}}));
  TempFolder work;
  const std::string list = work.File("data.dxg");
  const auto packed = RunProcess(CIRROLUX_PACK, {"images", source.Path(), list});
  ASSERT_EQ(packed.ExitCode, 0) << packed.Err;

  const auto items = ParseImageList(Bytes(ReadFile(list)));
  // Parsed with the game's own loader, so the test checks what the game would read.
  ASSERT_EQ(items.size(), 26u);
  const struct {
    int Index;
    const char* File;
    uint16_t Width, Height;
    uint32_t Colour;
    bool Transparent;
  } expected[] = {{0, "a.png", 16, 16, 0xFF00FF, true},
                  {1, "b.png", 0, 0, 0xFF00FF, true},
                  {2, "c.png", 10, 12, 0x2060C0, true},
                  {14, "b.png", 0, 0, 0, false},
                  {25, "a.png", 0, 0, 0xFF00FF, true}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.Index);
    const ImageListItem& item = items[static_cast<size_t>(e.Index)];
    EXPECT_EQ(item.PatternWidth, e.Width);
    EXPECT_EQ(item.PatternHeight, e.Height);
    EXPECT_EQ(item.TransparentColour, e.Colour);
    EXPECT_EQ(item.Transparent, e.Transparent);
    EXPECT_EQ(Text(item.Png), ReadFile(source.File(e.File)));
  }

  const auto listed = RunProcess(CIRROLUX_PACK, {"list", list});
  EXPECT_EQ(listed.ExitCode, 0) << listed.Err;
  const std::vector<std::string> lines = Lines(listed.Out);
  // One header line plus one line per item: 1 + 26.
  ASSERT_EQ(lines.size(), 27u) << listed.Out;
  EXPECT_EQ(lines[0], "image list, 26 items, checksum " + StoredChecksum(ReadFile(list)));
  // The index is right-aligned in three characters. A 0x0 pattern means the picture is drawn
  // whole, which is 1 pattern.
  EXPECT_EQ(lines[1], "  0  pattern 16x16  key FF00FF  picture 64x16  patterns 4");
  EXPECT_EQ(lines[2], "  1  pattern 0x0  key FF00FF  picture 30x20  patterns 1");
  EXPECT_EQ(lines[3], "  2  pattern 10x12  key 2060C0  picture 50x24  patterns 10");
  EXPECT_EQ(lines[15], " 14  pattern 0x0  key none  picture 30x20  patterns 1");

  const std::string folder = work.File("skin");
  const auto extracted = RunProcess(CIRROLUX_PACK, {"extract", list, folder});
  ASSERT_EQ(extracted.ExitCode, 0) << extracted.Err;
  // Named after what the game draws with each index.
  EXPECT_EQ(ReadFile(folder + "/00-scenery-west.png"), ReadFile(source.File("a.png")));
  EXPECT_EQ(ReadFile(folder + "/02-digits.png"), ReadFile(source.File("c.png")));
  EXPECT_EQ(ReadFile(folder + "/14-sky.png"), ReadFile(source.File("b.png")));

  // Packing the extracted folder must reproduce the list byte for byte, so extract has to write
  // back everything packing reads.
  const auto repacked = RunProcess(CIRROLUX_PACK, {"images", folder, work.File("again.dxg")});
  ASSERT_EQ(repacked.ExitCode, 0) << repacked.Err;
  EXPECT_EQ(ReadFile(work.File("again.dxg")), ReadFile(list));
}

TEST(PackTool, FewerPatternsThanTheGameDrawsArePackedWithANote) {
  TempFolder source;
  SavePng(source.File("a.png"), 64, 16);
  SavePng(source.File("digits.png"), 171, 24);  // nine digits of 19 pixels
  source.Write("images.txt", ImageManifest("a.png", {{2, "2 digits.png 19 24 FF00FF"}}));
  TempFolder work;
  const auto packed = RunProcess(CIRROLUX_PACK, {"images", source.Path(), work.File("data.dxg")});
  ASSERT_EQ(packed.ExitCode, 0) << packed.Err;
  EXPECT_NE(packed.Err.find("images.txt:3: the game draws patterns 0 to 9 of the digits; "
                            "digits.png has 9"),
            std::string::npos)
      << packed.Err;
}

TEST(PackTool, WavesPackListExtractAndPackAgainToTheSameBytes) {
  TempFolder source;
  // The durations listed below follow from frames divided by rate: 11025 / 22050 = 0.500 s, 4410 /
  // 44100 = 0.100 s, and 100 / 8000 = 0.0125 s, printed as 0.013.
  source.Write("shot.wav", Wav(22050, 1, 11025));
  source.Write("wind.wav", Wav(44100, 2, 4410));
  source.Write("tone.wav", Wav(8000, 1, 100));
  source.Write("waves.txt",
               WaveManifest("tone.wav", {{0, "0 shot.wav"}, {1, "1 wind.wav # stereo"}}));
  TempFolder work;
  const std::string list = work.File("data.dxw");
  const auto packed = RunProcess(CIRROLUX_PACK, {"waves", source.Path(), list});
  ASSERT_EQ(packed.ExitCode, 0) << packed.Err;

  const auto items = ParseWaveList(Bytes(ReadFile(list)));
  // Indices 2 to 13 all fall back to tone.wav.
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(Text(items[0].Wav), ReadFile(source.File("shot.wav")));
  EXPECT_EQ(Text(items[1].Wav), ReadFile(source.File("wind.wav")));
  EXPECT_EQ(Text(items[13].Wav), ReadFile(source.File("tone.wav")));

  const auto listed = RunProcess(CIRROLUX_PACK, {"list", list});
  EXPECT_EQ(listed.ExitCode, 0) << listed.Err;
  const std::vector<std::string> lines = Lines(listed.Out);
  ASSERT_EQ(lines.size(), 15u) << listed.Out;
  EXPECT_EQ(lines[0], "wave list, 14 items, checksum " + StoredChecksum(ReadFile(list)));
  EXPECT_EQ(lines[1], "  0  22050 Hz  mono  0.500 s");
  EXPECT_EQ(lines[2], "  1  44100 Hz  stereo  0.100 s");
  EXPECT_EQ(lines[14], " 13  8000 Hz  mono  0.013 s");

  const std::string folder = work.File("sounds");
  const auto extracted = RunProcess(CIRROLUX_PACK, {"extract", list, folder});
  ASSERT_EQ(extracted.ExitCode, 0) << extracted.Err;
  EXPECT_EQ(ReadFile(folder + "/01-reload.wav"), ReadFile(source.File("wind.wav")));
  EXPECT_EQ(ReadFile(folder + "/13-cue.wav"), ReadFile(source.File("tone.wav")));

  const auto repacked = RunProcess(CIRROLUX_PACK, {"waves", folder, work.File("again.dxw")});
  ASSERT_EQ(repacked.ExitCode, 0) << repacked.Err;
  EXPECT_EQ(ReadFile(work.File("again.dxw")), ReadFile(list));
}

// One failing pack: a label, images or waves, the manifest text, and the pieces the error output
// must contain.
struct PackErrorCase {
  const char* What;
  const char* Command;   // images or waves
  std::string Manifest;  // empty: there is none
  std::vector<std::string> Mentions;
};

// In every case the tool must exit with code 1, name each mention on the error stream and leave
// the existing output file untouched. The line numbers in the mentions are index + 1, except where
// a comment line comes first, as in "first index not 0".
TEST(PackTool, RefusesAFolderWithAFaultNamingTheFileAndKeepsTheOldList) {
  // Each fault as the game would meet it: the tool checks what the game checks when it loads.
  const PackErrorCase cases[] = {
      {"missing picture",
       "images",
       ImageManifest("a.png", {{1, "1 gone.png 0 0 FF00FF"}}),
       {"images.txt:2", "gone.png"}},
      {"PNG that does not decode",
       "images",
       ImageManifest("broken.png"),
       {"images.txt:1", "broken.png", "picture is truncated"}},
      {"another format", "images", ImageManifest("tone.wav"), {"tone.wav", "not a PNG picture"}},
      {"picture wider than the game loads",
       "images",
       ImageManifest("wide.png"),
       {"wide.png", "picture too large (4097 x 1)"}},
      {"pattern wider than the picture",
       "images",
       ImageManifest("a.png", {{12, "12 a.png 17 8 FF00FF"}}),
       {"images.txt:13", "a.png", "pattern 17x8 is larger than the picture (16x8)"}},
      {"pattern taller than the picture",
       "images",
       ImageManifest("a.png", {{0, "0 a.png 16 9 FF00FF"}}),
       {"a.png", "larger than the picture"}},
      {"cursor drawn whole",
       "images",
       ImageManifest("a.png", {{1, "1 a.png 0 0 none"}}),
       {"images.txt:2", "a.png", "draws this picture (cursor) with a transparent colour"}},
      {"sky with a transparent colour",
       "images",
       ImageManifest("a.png", {{14, "14 a.png 0 0 FF00FF"}}),
       {"images.txt:15", "(sky) without a transparent colour"}},
      {"transparent colour no pixel has",
       "images",
       ImageManifest("a.png", {{16, "16 a.png 0 0 00FF00"}}),
       {"images.txt:17", "no pixel has the transparent colour 00FF00"}},
      {"one picture short",
       "images",
       ImageManifest("a.png", {}, image::Count - 1),
       {"images.txt", "holds 25 pictures; the game needs 26"}},
      {"gap in the indices",
       "images",
       "0 a.png 0 0 FF00FF\n2 a.png 0 0 FF00FF\n",
       {"images.txt:2", "index 2 where 1 belongs"}},
      {"first index not 0",
       "images",
       "# from one\n1 a.png 0 0 none\n",
       {"images.txt:2", "index 1"}},
      {"colour of five digits", "images", "0 a.png 0 0 FF00F\n", {"images.txt:1", "FF00F"}},
      {"field missing", "images", "0 a.png 16 8\n", {"images.txt:1", "<pattern height>"}},
      {"no manifest", "images", "", {"images.txt"}},
      {"missing sound",
       "waves",
       WaveManifest("tone.wav", {{1, "1 gone.wav"}}),
       {"waves.txt:2", "gone.wav"}},
      {"bad WAV", "waves", WaveManifest("a.png"), {"waves.txt:1", "a.png", "not a WAV file"}},
      {"WAV without samples",
       "waves",
       WaveManifest("tone.wav", {{5, "5 silent.wav"}}),
       {"waves.txt:6", "silent.wav", "WAV has no samples"}},
      {"one sound short",
       "waves",
       WaveManifest("tone.wav", {}, wave::Count - 1),
       {"waves.txt", "holds 13 sounds; the game needs 14"}},
      {"gap in the sound indices", "waves", "0 tone.wav\n3 tone.wav\n", {"waves.txt:2", "index 3"}},
      {"field too many", "waves", "0 tone.wav 44100\n", {"waves.txt:1", "<file.wav>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder source;
    SavePng(source.File("a.png"), 16, 8);
    // The first 60 bytes of a valid PNG, which the game's decoder cannot finish.
    source.Write("broken.png", ReadFile(source.File("a.png")).substr(0, 60));
    // 4097 pixels wide, the size the wide-picture case expects in its message.
    SavePng(source.File("wide.png"), 4097, 1);
    source.Write("tone.wav", Wav(8000, 1, 100));
    source.Write("silent.wav", Wav(8000, 1, 0));
    // An empty manifest means no manifest file is written, which is the "no manifest" case.
    if (!c.Manifest.empty()) {
      source.Write(std::string(c.Command) == "images" ? "images.txt" : "waves.txt", c.Manifest);
    }
    TempFolder work;
    // The output path already holds text that must survive any failed pack.
    work.Write("old.list", "the list from before");
    const auto result =
        RunProcess(CIRROLUX_PACK, {c.Command, source.Path(), work.File("old.list")});
    EXPECT_EQ(result.ExitCode, 1);
    for (const auto& mention : c.Mentions) {
      EXPECT_NE(result.Err.find(mention), std::string::npos) << mention << " in " << result.Err;
    }
    EXPECT_EQ(ReadFile(work.File("old.list")), "the list from before");
  }
}

TEST(PackTool, ListAndExtractRefuseWhatTheyCannotReadOrWouldWriteOver) {
  ImageListItem notAPicture;
  // The list is made by the game's own serializer, so it passes the list's own checks and fails
  // only when its item is decoded.
  notAPicture.Png = {1, 2, 3};
  const std::string badImage = Text(SerializeImageList({notAPicture}));
  const std::string badWave = Text(SerializeWaveList({WaveListItem{{'R', 'I', 'F', 'F'}}}));
  const std::string goodWave = Text(SerializeWaveList({WaveListItem{Bytes(Wav(8000, 1, 10))}}));
  // goodWave is a valid one-item list. Dropping its last byte, or toggling one bit of byte 20,
  // must both be caught by the stored checksum.
  std::string flipped = goodWave;
  flipped[20] ^= 0x04;
  const struct {
    const char* What;
    std::string File;  // empty: there is none
    bool Extract;
    std::vector<std::string> Mentions;
  } cases[] = {
      {"no such file", "", false, {"the.list"}},
      {"neither kind", "GIF89a and so on", false, {"the.list", "neither an image list"}},
      {"truncated list",
       goodWave.substr(0, goodWave.size() - 1),
       false,
       {"the.list", "damaged (its checksum does not match)"}},
      {"list with a byte changed",
       flipped,
       false,
       {"the.list", "damaged (its checksum does not match)"}},
      {"picture that does not decode", badImage, false, {"the.list", "item 0", "not a PNG"}},
      {"sound that does not parse", badWave, false, {"the.list", "item 0", "not a WAV"}},
      {"extract into a folder that is not empty", goodWave, true, {"not empty"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder work;
    // An empty File means no list is written, for the "no such file" case.
    if (!c.File.empty()) work.Write("the.list", c.File);
    // The extract target already exists and holds a file, so extracting must refuse rather than
    // write over it.
    if (c.Extract) {
      std::filesystem::create_directory(work.File("out"));
      work.Write("out/waves.txt", "edited by hand");
    }
    const auto result =
        c.Extract ? RunProcess(CIRROLUX_PACK, {"extract", work.File("the.list"), work.File("out")})
                  : RunProcess(CIRROLUX_PACK, {"list", work.File("the.list")});
    EXPECT_EQ(result.ExitCode, 1);
    for (const auto& mention : c.Mentions) {
      EXPECT_NE(result.Err.find(mention), std::string::npos) << mention << " in " << result.Err;
    }
    if (c.Extract) {
      // The hand-edited file must keep its contents after the refusal.
      EXPECT_EQ(ReadFile(work.File("out/waves.txt")), "edited by hand");
    }
  }
}

TEST(PackTool, AMalformedCommandLineShowsTheUsage) {
  // An unknown command, images with only a folder, waves with an extra argument, list without a
  // file and extract without a folder.
  const std::vector<std::string> cases[] = {
      {},       {"pack", "a", "b"},     {"images", "folder"}, {"waves", "a", "b", "c"},
      {"list"}, {"extract", "data.dxg"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    const auto result = RunProcess(CIRROLUX_PACK, args);
    // Malformed command lines exit with code 2, unlike the code 1 of failures on files.
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("usage: cirrolux-pack"), std::string::npos) << result.Err;
  }
}

}  // namespace
}  // namespace cirrolux
