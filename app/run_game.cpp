#include "app/project1.h"

#include <SDL.h>

#include <exception>
#include <string>

#include "app/credit.h"
#include "app/setup.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/music_library.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/paths.h"
#include "ui/form1.h"

namespace cirrolux {

namespace {

// Tested in this order, by bare name, in the working folder.
const char* const kRequiredFiles[] = {"data.dxg", kMusicLibraryFile, "data.dxw", "music.xm"};

const char* const kStartupErrorCaption = "Vardek's Game Engine 2.0: Chyba spuštění...";
const char* const kStartupErrorText =
    "Chybí potřebné datové soubory! (data.dxg,music.xm,mppsdk.dll,data.dxw)";

bool RequiredFilesPresent() {
  for (const char* name : kRequiredFiles) {
    if (!IsRegularFile(name)) return false;
  }
  return true;
}

}  // namespace

int Project1(std::shared_ptr<const MusicLibrary> musicLibrary) {
  try {
    if (!RequiredFilesPresent()) {
      ShowMessage(kStartupErrorCaption, kStartupErrorText, MessageIcon::None);
      return 0;
    }

    TConfig config = DefaultConfig();
    const std::string settingsPath = ExecutableFolder() + "config.dat";
    if (IsRegularFile(settingsPath)) LoadConfig(settingsPath, config);

    // The application's title: what the desktop shows for the game (its audio stream, for one).
    SDL_SetHint(SDL_HINT_APP_NAME, kApplicationTitle);

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw GameError(SDL_GetError());

    int exitCode = 0;
    {
      TForm1 form1(config, std::move(musicLibrary), [] { return SDL_GetTicks64(); });
      if (!form1.Closed()) {
        form1.Show();
        form1.Run();
      }
      exitCode = form1.ExitCode();
    }
    SDL_Quit();
    return exitCode;
  } catch (const std::exception& error) {
    ShowMessage("Application Error", error.what(), MessageIcon::Error);
    return 1;
  }
}

}  // namespace cirrolux
