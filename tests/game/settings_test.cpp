/*
 * Tests LoadSettings, which fills a Settings record from the first eight bytes of a file, together
 * with EncodeSettings and IsSet. Each case writes its bytes into a fresh TempFolder, loads them
 * into a record and compares every field. Failures must arrive as InOutError with fixed messages,
 * and a failed load must leave the record as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <string>

#include "game/settings.h"
#include "platform/errors.h"
#include "tests/support/process.h"
#include "tests/support/system.h"

namespace cirrolux {
namespace {

using test::TempFolder;

// Each value is narrowed to char, so values above 127 go into the string as single raw bytes.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

struct ConfigCase {
  const char* What;
  std::string File;
  Settings Expected;
};

TEST(LoadSettings, DecodesTheFirstEightBytes) {
  // Bytes past the eighth are ignored, and a boolean field keeps its whole byte rather than being
  // narrowed to 0 or 1. The last case checks the byte order of the sample rate.
  const ConfigCase cases[] = {
      {"the default bytes", Bytes({0xB4, 0x01, 0x01, 0x28, 0x28, 0x01, 0x44, 0xAC}),
       DefaultSettings()},
      {"extra bytes are never read",
       Bytes({0x0A, 0x00, 0x00, 0x05, 0x07, 0x00, 0x22, 0x56, 0xFF, 0xFF, 0xFF}),
       Settings{10, 0, 0, 5, 7, 0, 22050}},
      {"booleans keep their byte and count as set", Bytes({0, 2, 255, 0, 0, 1, 0, 0}),
       Settings{0, 2, 255, 0, 0, 1, 0}},
      {"sample rate is little-endian", Bytes({1, 1, 1, 1, 1, 1, 0x80, 0xBB}),
       Settings{1, 1, 1, 1, 1, 1, 48000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder folder;
    folder.Write("config.dat", c.File);
    // Zeroed first, so every compared field must come from the file.
    Settings config{};
    LoadSettings(folder.File("config.dat"), config);
    EXPECT_EQ(config.GameTime, c.Expected.GameTime);
    EXPECT_EQ(config.FullScreen, c.Expected.FullScreen);
    EXPECT_EQ(config.ExclusiveSound, c.Expected.ExclusiveSound);
    EXPECT_EQ(config.RecoilInterval, c.Expected.RecoilInterval);
    EXPECT_EQ(config.MotionInterval, c.Expected.MotionInterval);
    EXPECT_EQ(config.MusicOn, c.Expected.MusicOn);
    EXPECT_EQ(config.SampleRate, c.Expected.SampleRate);
  }
  // IsSet counts any nonzero byte as set.
  EXPECT_TRUE(IsSet(2));
  EXPECT_TRUE(IsSet(255));
  EXPECT_FALSE(IsSet(0));
}

TEST(LoadSettings, DefaultRecordEncodesToTheDefaultBytes) {
  const SettingsBytes bytes = EncodeSettings(DefaultSettings());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            Bytes({0xB4, 0x01, 0x01, 0x28, 0x28, 0x01, 0x44, 0xAC}));
}

// Returns the InOutError message, or "no error" when the load succeeds.
std::string ErrorOf(const std::string& path) {
  Settings config = DefaultSettings();
  try {
    LoadSettings(path, config);
  } catch (const InOutError& error) {
    return error.what();
  }
  return "no error";
}

TEST(LoadSettings, RaisesTheRunTimeMessages) {
  TempFolder folder;
  folder.Write("short.dat", Bytes({1, 2, 3, 4, 5, 6, 7}));
  folder.Write("empty.dat", "");
  folder.Write("locked.dat", Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
  ::chmod(folder.File("locked.dat").c_str(), 0);
  // A directory under the file's name is reported as access denied, not as missing.
  std::filesystem::create_directory(folder.File("folder.dat"));

  EXPECT_EQ(ErrorOf(folder.File("short.dat")), "Read beyond end of file");
  EXPECT_EQ(ErrorOf(folder.File("empty.dat")), "Read beyond end of file");
  EXPECT_EQ(ErrorOf(folder.File("absent.dat")), "File not found");
  EXPECT_EQ(ErrorOf(folder.File("folder.dat")), "File access denied");
  // The mode-0 file is checked only when PermissionBitsStopUs() returns true.
  if (test::PermissionBitsStopUs()) {
    EXPECT_EQ(ErrorOf(folder.File("locked.dat")), "File access denied");
  }
}

// Three bytes are too few, so the load throws, and the default values must survive the throw.
TEST(LoadSettings, LeavesTheRecordAloneOnFailure) {
  TempFolder folder;
  folder.Write("short.dat", Bytes({9, 9, 9}));
  Settings config = DefaultSettings();
  EXPECT_THROW(LoadSettings(folder.File("short.dat"), config), InOutError);
  EXPECT_EQ(config.GameTime, 180);
  EXPECT_EQ(config.SampleRate, 44100);
}

}  // namespace
}  // namespace cirrolux
