// cirrolux-pack, run as the real executable on pictures and sounds made here: packing, listing and
// extracting, the round trip back to the same bytes, and the errors that must name the file at fault.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/formats/list_files.h"
#include "platform/formats/wav.h"
#include "tests/support/process.h"

namespace cirrolux {
namespace {

using test::ReadFile;
using test::RunProcess;
using test::TempFolder;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// A picture of two halves, the left one in the colour a manifest below uses as its key.
void SavePng(const std::string& path, int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Rect left{0, 0, width / 2, height};
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x20, 0x60, 0xC0));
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
  for (size_t i = 0; i < frames * channels; ++i) sound.Samples.push_back(static_cast<int16_t>(i));
  return Text(WriteWav(sound));
}

TEST(PackTool, ImagesPackListExtractAndPackAgainToTheSameBytes) {
  TempFolder source;
  SavePng(source.File("a.png"), 64, 16);
  SavePng(source.File("b.png"), 30, 20);
  SavePng(source.File("c.png"), 50, 24);
  // Comments, a blank line, a tab and a Windows line end are all part of a hand-written manifest.
  source.Write("images.txt",
               "# test pictures\n"
               "0 a.png 16 16 FF00FF\n"
               "\n"
               "1\tb.png 0 0 none   # drawn whole\n"
               "2 c.png 10 12 0a0B0c\r\n");
  TempFolder work;
  const std::string list = work.File("data.dxg");
  const auto packed = RunProcess(CIRROLUX_PACK, {"images", source.Path(), list});
  ASSERT_EQ(packed.exitCode, 0) << packed.err;
  EXPECT_NE(packed.err.find("the game uses images 0 to 25"), std::string::npos) << packed.err;

  const auto items = ParseImageList(Bytes(ReadFile(list)));
  ASSERT_EQ(items.size(), 3u);
  const struct {
    const char* file;
    uint16_t width, height;
    uint32_t colour;
    bool transparent;
  } expected[] = {{"a.png", 16, 16, 0xFF00FF, true},
                  {"b.png", 0, 0, 0, false},
                  {"c.png", 10, 12, 0x0A0B0C, true}};
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].file);
    EXPECT_EQ(items[i].PatternWidth, expected[i].width);
    EXPECT_EQ(items[i].PatternHeight, expected[i].height);
    EXPECT_EQ(items[i].TransparentColour, expected[i].colour);
    EXPECT_EQ(items[i].Transparent, expected[i].transparent);
    EXPECT_EQ(Text(items[i].Png), ReadFile(source.File(expected[i].file)));
  }

  const auto listed = RunProcess(CIRROLUX_PACK, {"list", list});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "  0  pattern 16x16  key FF00FF  picture 64x16  patterns 4\n"
            "  1  pattern 0x0  key none  picture 30x20  patterns 1\n"
            "  2  pattern 10x12  key 0A0B0C  picture 50x24  patterns 10\n");

  const std::string folder = work.File("skin");
  const auto extracted = RunProcess(CIRROLUX_PACK, {"extract", list, folder});
  ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
  // Named after what the game draws with each index.
  EXPECT_EQ(ReadFile(folder + "/00-scenery-west.png"), ReadFile(source.File("a.png")));
  EXPECT_EQ(ReadFile(folder + "/02-digits.png"), ReadFile(source.File("c.png")));

  const auto repacked = RunProcess(CIRROLUX_PACK, {"images", folder, work.File("again.dxg")});
  ASSERT_EQ(repacked.exitCode, 0) << repacked.err;
  EXPECT_EQ(ReadFile(work.File("again.dxg")), ReadFile(list));
}

TEST(PackTool, WavesPackListExtractAndPackAgainToTheSameBytes) {
  TempFolder source;
  source.Write("shot.wav", Wav(22050, 1, 11025));
  source.Write("wind.wav", Wav(44100, 2, 4410));
  source.Write("waves.txt", "0 shot.wav\n1 wind.wav # stereo\n");
  TempFolder work;
  const std::string list = work.File("data.dxw");
  const auto packed = RunProcess(CIRROLUX_PACK, {"waves", source.Path(), list});
  ASSERT_EQ(packed.exitCode, 0) << packed.err;

  const auto items = ParseWaveList(Bytes(ReadFile(list)));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(Text(items[0].Wav), ReadFile(source.File("shot.wav")));
  EXPECT_EQ(Text(items[1].Wav), ReadFile(source.File("wind.wav")));

  const auto listed = RunProcess(CIRROLUX_PACK, {"list", list});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "  0  22050 Hz  mono  0.500 s\n"
            "  1  44100 Hz  stereo  0.100 s\n");

  const std::string folder = work.File("sounds");
  const auto extracted = RunProcess(CIRROLUX_PACK, {"extract", list, folder});
  ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
  EXPECT_EQ(ReadFile(folder + "/01-reload.wav"), ReadFile(source.File("wind.wav")));

  const auto repacked = RunProcess(CIRROLUX_PACK, {"waves", folder, work.File("again.dxw")});
  ASSERT_EQ(repacked.exitCode, 0) << repacked.err;
  EXPECT_EQ(ReadFile(work.File("again.dxw")), ReadFile(list));
}

struct PackErrorCase {
  const char* what;
  const char* command;   // images or waves
  const char* manifest;  // nullptr: there is none
  std::vector<std::string> mentions;
};

TEST(PackTool, RefusesAFolderWithAFaultNamingTheFileAndKeepsTheOldList) {
  const PackErrorCase cases[] = {
      {"missing picture", "images", "0 a.png 0 0 none\n1 gone.png 0 0 none\n",
       {"images.txt:2", "gone.png"}},
      {"PNG that does not decode", "images", "0 broken.png 0 0 none\n",
       {"broken.png", "does not decode"}},
      {"another format", "images", "0 tone.wav 0 0 none\n", {"tone.wav", "not a PNG file"}},
      {"pattern wider than the picture", "images", "0 a.png 17 8 FF00FF\n",
       {"a.png", "larger than the picture"}},
      {"pattern taller than the picture", "images", "0 a.png 16 9 FF00FF\n",
       {"a.png", "larger than the picture"}},
      {"gap in the indices", "images", "0 a.png 0 0 none\n2 a.png 0 0 none\n",
       {"images.txt:2", "index 2 where 1 belongs"}},
      {"first index not 0", "images", "# from one\n1 a.png 0 0 none\n", {"images.txt:2", "index 1"}},
      {"colour of five digits", "images", "0 a.png 0 0 FF00F\n", {"images.txt:1", "FF00F"}},
      {"field missing", "images", "0 a.png 16 8\n", {"images.txt:1", "<pattern height>"}},
      {"no manifest", "images", nullptr, {"images.txt"}},
      {"missing sound", "waves", "0 tone.wav\n1 gone.wav\n", {"waves.txt:2", "gone.wav"}},
      {"bad WAV", "waves", "0 a.png\n", {"waves.txt:1", "a.png", "not a WAV file"}},
      {"gap in the sound indices", "waves", "0 tone.wav\n3 tone.wav\n", {"waves.txt:2", "index 3"}},
      {"field too many", "waves", "0 tone.wav 44100\n", {"waves.txt:1", "<file.wav>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder source;
    SavePng(source.File("a.png"), 16, 8);
    source.Write("broken.png", ReadFile(source.File("a.png")).substr(0, 60));
    source.Write("tone.wav", Wav(8000, 1, 100));
    if (c.manifest != nullptr) {
      source.Write(std::string(c.command) == "images" ? "images.txt" : "waves.txt", c.manifest);
    }
    TempFolder work;
    work.Write("old.list", "the list from before");
    const auto result = RunProcess(CIRROLUX_PACK, {c.command, source.Path(), work.File("old.list")});
    EXPECT_EQ(result.exitCode, 1);
    for (const auto& mention : c.mentions) {
      EXPECT_NE(result.err.find(mention), std::string::npos) << mention << " in " << result.err;
    }
    EXPECT_EQ(ReadFile(work.File("old.list")), "the list from before");
  }
}

TEST(PackTool, ListAndExtractRefuseWhatTheyCannotReadOrWouldWriteOver) {
  ImageListItem notAPicture;
  notAPicture.Png = {1, 2, 3};
  const std::string badImage = Text(SerializeImageList({notAPicture}));
  const std::string badWave = Text(SerializeWaveList({WaveListItem{{'R', 'I', 'F', 'F'}}}));
  const std::string goodWave = Text(SerializeWaveList({WaveListItem{Bytes(Wav(8000, 1, 10))}}));
  const struct {
    const char* what;
    std::string file;  // empty: there is none
    bool extract;
    std::vector<std::string> mentions;
  } cases[] = {
      {"no such file", "", false, {"the.list"}},
      {"neither kind", "GIF89a and so on", false, {"the.list", "neither an image list"}},
      {"truncated list", goodWave.substr(0, goodWave.size() - 1), false, {"the.list", "truncated"}},
      {"picture that does not decode", badImage, false, {"the.list", "item 0", "not a PNG"}},
      {"sound that does not parse", badWave, false, {"the.list", "item 0", "not a WAV"}},
      {"extract into a folder that is not empty", goodWave, true, {"not empty"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder work;
    if (!c.file.empty()) work.Write("the.list", c.file);
    if (c.extract) {
      std::filesystem::create_directory(work.File("out"));
      work.Write("out/waves.txt", "edited by hand");
    }
    const auto result =
        c.extract ? RunProcess(CIRROLUX_PACK, {"extract", work.File("the.list"), work.File("out")})
                  : RunProcess(CIRROLUX_PACK, {"list", work.File("the.list")});
    EXPECT_EQ(result.exitCode, 1);
    for (const auto& mention : c.mentions) {
      EXPECT_NE(result.err.find(mention), std::string::npos) << mention << " in " << result.err;
    }
    if (c.extract) {
      EXPECT_EQ(ReadFile(work.File("out/waves.txt")), "edited by hand");
    }
  }
}

TEST(PackTool, AMalformedCommandLineShowsTheUsage) {
  const std::vector<std::string> cases[] = {
      {}, {"pack", "a", "b"}, {"images", "folder"}, {"waves", "a", "b", "c"}, {"list"},
      {"extract", "data.dxg"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    const auto result = RunProcess(CIRROLUX_PACK, args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("usage: cirrolux-pack"), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace cirrolux
