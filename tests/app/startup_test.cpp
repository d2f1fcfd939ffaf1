// Runs the real executable in temporary folders and checks the start-up sequence: the required
// files, the start-up message, the settings file beside the executable, and the exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/process.h"

namespace cirrolux {
namespace {

using test::ProcessOptions;
using test::RunProcess;
using test::TempFolder;

const char* const kRequired[] = {"data.dxg", "libcirrolux-music.so", "data.dxw", "music.xm"};
const char* const kStartupMessage =
    "Vardek's Game Engine 2.0: Chyba spuštění...\n"
    "Chybí potřebné datové soubory! (data.dxg,music.xm,mppsdk.dll,data.dxw)\n";

// No display: message boxes cannot show and go to stderr instead.
ProcessOptions Headless(const std::string& folder) {
  ProcessOptions options;
  options.WorkingFolder = folder;
  options.UnsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
  options.Env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
  return options;
}

// A copy of the executable in its own folder, so that the test controls what lies beside it.
std::string CopyExecutable(const TempFolder& folder) {
  std::string copy = folder.File("cirrolux");
  std::filesystem::copy_file(CIRROLUX_EXE, copy);
  return copy;
}

void PutRequiredFiles(const TempFolder& folder, const char* except = nullptr) {
  for (const char* name : kRequired) {
    if (except == nullptr || std::string(name) != except) folder.Write(name, "x");
  }
}

TEST(Startup, EachMissingRequiredFileShowsTheStartupMessageAndEndsWithZero) {
  for (const char* missing : kRequired) {
    SCOPED_TRACE(missing);
    TempFolder work;
    PutRequiredFiles(work, missing);
    // A broken settings file must not even be looked at.
    work.Write("config.dat", "short");
    const auto result = RunProcess(CIRROLUX_EXE, {}, Headless(work.Path()));
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, kStartupMessage);
  }
}

TEST(Startup, AFolderDoesNotCountAsARequiredFile) {
  TempFolder work;
  PutRequiredFiles(work, "music.xm");
  std::filesystem::create_directory(work.File("music.xm"));
  const auto result = RunProcess(CIRROLUX_EXE, {}, Headless(work.Path()));
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, kStartupMessage);
}

TEST(Startup, NamesMatchWithTheirCase) {
  TempFolder work;
  PutRequiredFiles(work, "data.dxw");
  work.Write("DATA.DXW", "x");
  const auto result = RunProcess(CIRROLUX_EXE, {}, Headless(work.Path()));
  EXPECT_EQ(result.Err, kStartupMessage);
}

TEST(Startup, AShortSettingsFileBesideTheExecutableEndsWithApplicationError) {
  TempFolder home;
  const std::string exe = CopyExecutable(home);
  home.Write("config.dat", std::string("\xB4\x01\x01\x28\x28\x01\x44", 7));
  TempFolder work;
  PutRequiredFiles(work);
  const auto result = RunProcess(exe, {}, Headless(work.Path()));
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, "Application Error\nRead beyond end of file\n");
}

TEST(Startup, ASettingsFileOnlyInTheWorkingFolderIsIgnored) {
  TempFolder home;
  const std::string exe = CopyExecutable(home);
  TempFolder work;
  PutRequiredFiles(work);
  work.Write("config.dat", "short");
  const auto result = RunProcess(exe, {}, Headless(work.Path()));
  // Past the settings, the next thing start-up needs is the music library beside the executable,
  // which this copy lacks.
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, "Application Error\nMppSdk.Dll Initialization Failed!\n");
}

}  // namespace
}  // namespace cirrolux
