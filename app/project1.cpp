/*
 * Checks that the data files are present, then loads the settings. It checks each required file by
 * bare name in the working folder. If one is missing, it shows the start-up message and ends with
 * exit code 0. Otherwise it loads config.dat from the executable's folder over the defaults. Any
 * std::exception becomes an error box and exit code 1.
 */
#include "app/project1.h"

#include <exception>
#include <string>

#include "app/credit.h"
#include "app/setup.h"
#include "platform/files.h"
#include "platform/music_library.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/paths.h"

namespace cirrolux {

namespace {

// Tested in this order, by bare name, in the working folder.
const char* const kRequiredFiles[] = {"data.dxg", kMusicLibraryFile, "data.dxw", "music.xm"};

const char* const kStartupErrorCaption = "Vardek's Game Engine 2.0: Chyba spuštění...";
const char* const kStartupErrorText =
    "Chybí potřebné datové soubory! (data.dxg,music.xm,mppsdk.dll,data.dxw)";

bool RequiredFilesPresent() {
  for (const char* name : kRequiredFiles) {
    // The first missing file ends the search.
    if (!IsRegularFile(name)) return false;
  }
  return true;
}

}  // namespace

int Project1() {
  try {
    if (!RequiredFilesPresent()) {
      ShowMessage(kStartupErrorCaption, kStartupErrorText, MessageIcon::None);
      return 0;
    }

    TConfig config = DefaultConfig();
    const std::string settingsPath = ExecutableFolder() + "config.dat";
    // With no config.dat, the defaults stand.
    if (IsRegularFile(settingsPath)) LoadConfig(settingsPath, config);

    const std::string title = kApplicationTitle;
    (void)title;
    return 0;
  } catch (const std::exception& error) {
    ShowMessage("Application Error", error.what(), MessageIcon::Error);
    return 1;
  }
}

}  // namespace cirrolux
