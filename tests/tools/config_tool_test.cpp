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
  const char* what;
  std::vector<std::string> options;
  std::string bytes;
};

TEST(ConfigTool, WritesTheEightBytesOfTheGivenSettings) {
  const WriteCase cases[] = {
      {"defaults", {}, Bytes({0xB4, 0x01, 0x01, 0x28, 0x28, 0x01, 0x44, 0xAC})},
      {"every option",
       {"--game-time", "60", "--fullscreen", "off", "--exclusive-sound", "off", "--recoil-ms",
        "5", "--motion-ms", "20", "--music", "off", "--sample-rate", "22050"},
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
    SCOPED_TRACE(c.what);
    TempFolder work;
    std::vector<std::string> args{"write", work.File("config.dat")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto result = RunProcess(CIRROLUX_CONFIG, args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(work.File("config.dat")), c.bytes);
  }
}

TEST(ConfigTool, ShowsWhatTheGameReadsUnderTheNamesOfTheOptions) {
  TempFolder work;
  // Bytes after the eighth are never read; a Boolean byte of 2 counts as on.
  work.Write("config.dat", Bytes({0x3C, 0x02, 0x00, 0x05, 0x14, 0x01, 0x22, 0x56, 0x99}));
  const auto result = RunProcess(CIRROLUX_CONFIG, {"show", work.File("config.dat")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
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
  ASSERT_EQ(written.exitCode, 0) << written.err;
  const auto shown = RunProcess(CIRROLUX_CONFIG, {"show", file});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out,
            "game-time        180\n"
            "fullscreen       off\n"
            "exclusive-sound  on\n"
            "recoil-ms        40\n"
            "motion-ms        40\n"
            "music            on\n"
            "sample-rate      48000\n");
}

struct RefusedCase {
  std::vector<std::string> options;
  const char* mention;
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
    SCOPED_TRACE(c.mention);
    TempFolder work;
    std::vector<std::string> args{"write", work.File("config.dat")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto result = RunProcess(CIRROLUX_CONFIG, args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(c.mention), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("usage: cirrolux-config"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(work.File("config.dat")));
  }
}

TEST(ConfigTool, ShowReportsTheLoadersErrorWithTheFile) {
  const struct {
    const char* what;
    std::string bytes;  // empty: no file at all
    const char* message;
  } cases[] = {
      {"seven bytes", Bytes({0xB4, 0x01, 0x01, 0x28, 0x28, 0x01, 0x44}), "Read beyond end of file"},
      {"no file", "", "File not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder work;
    if (!c.bytes.empty()) work.Write("config.dat", c.bytes);
    const auto result = RunProcess(CIRROLUX_CONFIG, {"show", work.File("config.dat")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "cirrolux-config: " + work.File("config.dat") + ": " + c.message + "\n");
    EXPECT_EQ(result.out, "");
  }
}

TEST(ConfigTool, AMalformedCommandLineShowsTheUsage) {
  const std::vector<std::string> cases[] = {{}, {"write"}, {"show"}, {"show", "a", "b"}, {"edit"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    const auto result = RunProcess(CIRROLUX_CONFIG, args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("usage: cirrolux-config"), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace cirrolux
