// cirrolux-config, run as the real executable: the bytes it writes, what it shows, what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace cirrolux {
namespace {

using test::ReadFile;
using test::RunProcess;
using test::TempFolder;

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

struct WriteCase {
  const char* What;
  std::vector<std::string> Options;
  std::string Bytes;
};

TEST(ConfigTool, WritesTheEightBytesOfTheGivenSettings) {
  const WriteCase cases[] = {
      {"defaults", {}, Bytes({0xB4, 0x01, 0x01, 0x28, 0x28, 0x01, 0x44, 0xAC})},
      {"every option",
       {"--game-time", "60", "--fullscreen", "off", "--exclusive-sound", "off", "--recoil-ms", "5",
        "--motion-ms", "20", "--music", "off", "--sample-rate", "22050"},
       Bytes({0x3C, 0x00, 0x00, 0x05, 0x14, 0x00, 0x22, 0x56})},
      {"one option keeps the other defaults",
       {"--motion-ms", "0"},
       Bytes({0xB4, 0x01, 0x01, 0x28, 0x00, 0x01, 0x44, 0xAC})},
      {"the ends of the ranges",
       {"--game-time", "255", "--recoil-ms", "0", "--sample-rate", "65535"},
       Bytes({0xFF, 0x01, 0x01, 0x00, 0x28, 0x01, 0xFF, 0xFF})},
      {"on turns a Boolean back on; the last of a repeated option counts",
       {"--music", "off", "--music", "on", "--sample-rate", "0"},
       Bytes({0xB4, 0x01, 0x01, 0x28, 0x28, 0x01, 0x00, 0x00})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder work;
    std::vector<std::string> args{"write", work.File("config.dat")};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    const auto result = RunProcess(CIRROLUX_CONFIG, args);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(ReadFile(work.File("config.dat")), c.Bytes);
  }
}

TEST(ConfigTool, ShowsWhatTheGameReadsUnderTheNamesOfTheOptions) {
  TempFolder work;
  // Bytes after the eighth are never read; a Boolean byte of 2 counts as on.
  work.Write("config.dat", Bytes({0x3C, 0x02, 0x00, 0x05, 0x14, 0x01, 0x22, 0x56, 0x99}));
  const auto result = RunProcess(CIRROLUX_CONFIG, {"show", work.File("config.dat")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Out,
            "game-time        60\n"
            "fullscreen       on (byte 2)\n"
            "exclusive-sound  off\n"
            "recoil-ms        5\n"
            "motion-ms        20\n"
            "music            on\n"
            "sample-rate      22050\n");
}

TEST(ConfigTool, WhatItWritesItShowsAgain) {
  TempFolder work;
  const std::string file = work.File("config.dat");
  const auto written =
      RunProcess(CIRROLUX_CONFIG, {"write", file, "--fullscreen", "off", "--sample-rate", "48000"});
  ASSERT_EQ(written.ExitCode, 0) << written.Err;
  const auto shown = RunProcess(CIRROLUX_CONFIG, {"show", file});
  EXPECT_EQ(shown.ExitCode, 0) << shown.Err;
  EXPECT_EQ(shown.Out,
            "game-time        180\n"
            "fullscreen       off\n"
            "exclusive-sound  on\n"
            "recoil-ms        40\n"
            "motion-ms        40\n"
            "music            on\n"
            "sample-rate      48000\n");
}

struct RefusedCase {
  std::vector<std::string> Options;
  const char* Mention;
};

TEST(ConfigTool, RefusesValuesBeyondTheirFieldsAndWritesNothing) {
  const RefusedCase cases[] = {
      {{"--game-time", "256"}, "--game-time"},
      {{"--recoil-ms", "-1"}, "--recoil-ms"},
      {{"--motion-ms", "4x"}, "--motion-ms"},
      {{"--sample-rate", "65536"}, "--sample-rate"},
      {{"--sample-rate", "99999999999"}, "--sample-rate"},
      {{"--fullscreen", "1"}, "--fullscreen"},
      {{"--music"}, "--music"},
      {{"--volume", "3"}, "--volume"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mention);
    TempFolder work;
    std::vector<std::string> args{"write", work.File("config.dat")};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    const auto result = RunProcess(CIRROLUX_CONFIG, args);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find(c.Mention), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("usage: cirrolux-config"), std::string::npos) << result.Err;
    EXPECT_FALSE(std::filesystem::exists(work.File("config.dat")));
  }
}

TEST(ConfigTool, ShowReportsTheLoadersErrorWithTheFile) {
  const struct {
    const char* What;
    std::string Bytes;  // empty: no file at all
    const char* Message;
  } cases[] = {
      {"seven bytes", Bytes({0xB4, 0x01, 0x01, 0x28, 0x28, 0x01, 0x44}), "Read beyond end of file"},
      {"no file", "", "File not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder work;
    if (!c.Bytes.empty()) work.Write("config.dat", c.Bytes);
    const auto result = RunProcess(CIRROLUX_CONFIG, {"show", work.File("config.dat")});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "cirrolux-config: " + work.File("config.dat") + ": " + c.Message + "\n");
    EXPECT_EQ(result.Out, "");
  }
}

TEST(ConfigTool, AMalformedCommandLineShowsTheUsage) {
  const std::vector<std::string> cases[] = {{}, {"write"}, {"show"}, {"show", "a", "b"}, {"edit"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    const auto result = RunProcess(CIRROLUX_CONFIG, args);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("usage: cirrolux-config"), std::string::npos) << result.Err;
  }
}

}  // namespace
}  // namespace cirrolux
