// cirrolux-config, run as the real executable: the bytes it writes, what it shows, what it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace cirrolux {
namespace {

using test::ReadFile;
using test::RunProcess;
using test::TempFolder;

// Turns each value from 0 to 255 into one raw byte of the string, so files can be compared byte
// for byte with what the tool writes.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// One run of `write`: a label for the failure trace, the options after the file name, and the
// exact file expected.
struct WriteCase {
  const char* What;
  std::vector<std::string> Options;
  std::string Bytes;
};

// Decodes the defaults as the show tests print them: 0xB4 is 180 for game-time, then fullscreen 1,
// exclusive-sound 1, recoil 0x28 = 40, motion 0x28 = 40 and music 1. The sample rate is stored low
// byte first, so 0x44, 0xAC is 0xAC44 = 44100, and 22050 = 0x5622 is written as 0x22, 0x56.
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
    // Each case gets a fresh folder, so a file left by one case cannot satisfy the next.
    TempFolder work;
    std::vector<std::string> args{"write", work.File("config.dat")};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    // Runs the tool as a separate process, capturing its exit code and output.
    const auto result = RunProcess(CIRROLUX_CONFIG, args);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // ReadFile returns the whole file, so one byte too many or too few fails the comparison.
    EXPECT_EQ(ReadFile(work.File("config.dat")), c.Bytes);
  }
}

TEST(ConfigTool, ShowsWhatTheGameReadsUnderTheNamesOfTheOptions) {
  TempFolder work;
  // Bytes after the eighth are never read; a Boolean byte of 2 counts as on.
  work.Write("config.dat", Bytes({0x3C, 0x02, 0x00, 0x05, 0x14, 0x01, 0x22, 0x56, 0x99}));
  const auto result = RunProcess(CIRROLUX_CONFIG, {"show", work.File("config.dat")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  // A Boolean byte of 0 or 1 prints plain off or on. Any other value counts as on and also shows
  // its raw byte, as with the 2 here. The trailing 0x99 is not shown.
  EXPECT_EQ(result.Out,
            "game-time        60\n"
            "fullscreen       on (byte 2)\n"
            "exclusive-sound  off\n"
            "recoil-ms        5\n"
            "motion-ms        20\n"
            "music            on\n"
            "sample-rate      22050\n");
}

// Only fullscreen and sample-rate are given, so the other lines must show the defaults. 48000 =
// 0xBB80 fits in the two sample-rate bytes.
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

// The options to refuse, and the text the error message must contain to name the offending option.
struct RefusedCase {
  std::vector<std::string> Options;
  const char* Mention;
};

// Each value exceeds or misfits its field: 256 is too large for one byte, 65536 for two,
// 99999999999 even for 32 bits. Also covered are trailing characters, a Boolean given as 1, an
// option with no value and an unknown option. Each case exits with code 2, the same as a malformed
// command line.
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
    // A refused command must not create the file.
    EXPECT_FALSE(std::filesystem::exists(work.File("config.dat")));
  }
}

// The installed game's config.dat is a link that every player's launcher needs; a link, a device or
// a folder given as FILE is refused, named, and left exactly as it was.
TEST(ConfigTool, WritesOnlyARegularFileOrANewOne) {
  namespace fs = std::filesystem;
  // A function pointer can hold the capture-less lambdas below, each of which makes a different
  // non-regular node at the target path.
  const struct {
    const char* What;
    void (*Make)(const TempFolder& work, const std::string& target);
  } cases[] = {
      {"link to a file", [](const TempFolder& w,
                            const std::string& t) { fs::create_symlink(w.File("real.dat"), t); }},
      {"link to nothing", [](const TempFolder& w,
                             const std::string& t) { fs::create_symlink(w.File("none.dat"), t); }},
      {"folder", [](const TempFolder&, const std::string& t) { fs::create_directory(t); }},
      {"pipe", [](const TempFolder&, const std::string& t) { ::mkfifo(t.c_str(), 0644); }},
      // The null device's numbers, made here: a device node, which a failure could only replace in
      // this folder.
      {"device", [](const TempFolder&,
                    const std::string& t) { ::mknod(t.c_str(), S_IFCHR | 0666, makedev(1, 3)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder work;
    work.Write("real.dat", "old values");
    const std::string target = work.File("config.dat");
    c.Make(work, target);
    // symlink_status counts a dangling link as existing. A node the platform will not let the test
    // make, such as a device without privilege, skips its case with a note instead of failing it.
    if (!fs::exists(fs::symlink_status(target))) {
      std::printf("note: cannot make a %s here; not tried\n", c.What);
      continue;
    }
    // The type is read without following links, so the check afterwards proves that the node
    // itself, not its target, is unchanged.
    const auto kind = fs::symlink_status(target).type();
    const auto result = RunProcess(CIRROLUX_CONFIG, {"write", target, "--music", "off"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err,
              "cirrolux-config: Cannot create file " + target + ": not a regular file\n");
    EXPECT_EQ(fs::symlink_status(target).type(), kind);
    // The link's target keeps its old contents, and the dangling link's target is not created by
    // writing through it.
    EXPECT_EQ(ReadFile(work.File("real.dat")), "old values");
    EXPECT_FALSE(fs::exists(work.File("none.dat")));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work.Path())) {
      names.push_back(entry.path().filename().string());
    }
    // The folder should hold only real.dat and config.dat; a third entry means a file was left
    // beside them.
    EXPECT_EQ(names.size(), 2u) << "a file was left beside them";
  }
  // A regular file is replaced, keeping its permissions.
  TempFolder work;
  work.Write("config.dat", "old values");
  // Owner read and write only, so a replacement made with default permissions would fail the final
  // check.
  fs::permissions(work.File("config.dat"), fs::perms::owner_read | fs::perms::owner_write);
  const auto result = RunProcess(CIRROLUX_CONFIG, {"write", work.File("config.dat")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  // No options were given, so the replacement holds the eight default bytes.
  EXPECT_EQ(ReadFile(work.File("config.dat")),
            Bytes({0xB4, 0x01, 0x01, 0x28, 0x28, 0x01, 0x44, 0xAC}));
  EXPECT_EQ(fs::status(work.File("config.dat")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

// Failures of show exit with code 1, print "cirrolux-config: <path>: <loader message>" on the
// error stream and print nothing on standard output.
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
    // An empty byte string means no file is written at all, so the "no file" case cannot be given
    // as an empty file.
    if (!c.Bytes.empty()) work.Write("config.dat", c.Bytes);
    const auto result = RunProcess(CIRROLUX_CONFIG, {"show", work.File("config.dat")});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "cirrolux-config: " + work.File("config.dat") + ": " + c.Message + "\n");
    EXPECT_EQ(result.Out, "");
  }
}

TEST(ConfigTool, AMalformedCommandLineShowsTheUsage) {
  // No arguments, write or show without a file, show with two files, and an unknown command.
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
