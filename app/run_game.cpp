#include "app/run_game.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/startup_message.h"
#include "game/settings.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/music_library.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/window_class.h"
#include "render/screenshot.h"
#include "session/credit.h"
#include "session/session.h"
#include "ui/main_window.h"

namespace cirrolux {

namespace {

// Tested in this order, by bare name, in the working folder.
const char* const kRequiredFiles[] = {kImageListFile, kMusicLibraryFile, kWaveListFile, kMusicFile};

bool RequiredFilesPresent() {
  return std::ranges::all_of(kRequiredFiles, [](const char* name) { return IsRegularFile(name); });
}

}  // namespace

int RunGame(std::shared_ptr<const MusicLibrary> musicLibrary) {
  try {
    if (!RequiredFilesPresent()) {
      ShowMessage(kStartupErrorCaption, kStartupErrorText, MessageIcon::None);
      return 0;
    }
    // What a game killed while writing a screenshot left; the screenshot itself was never named.
    RemoveAbandonedScreenshotParts();

    Settings settings = DefaultSettings();
    const std::string settingsPath = ExecutableFolder() + "config.dat";
    if (IsRegularFile(settingsPath)) LoadSettings(settingsPath, settings);

    // The application's title: what the desktop shows for the game (its audio stream, for one).
    SDL_SetHint(SDL_HINT_APP_NAME, kApplicationTitle);
    // The windows' class, by which the desktop matches them to the game's menu entry.
    NameWindowClass(kApplicationId);

    // The music loads on a thread of its own while SDL starts the window system; the player
    // takes it when the sound device opens, before the splash, if the session asks for this file.
    std::unique_ptr<PreparedModule> music;
    if (musicLibrary) {
      music = std::make_unique<PreparedModule>(musicLibrary, ExecutableFolder() + kMusicFile);
    }

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw GameError(SDL_GetError());

    int exitCode = 0;
    {
      SystemClock clock;
      MainWindow window(std::move(musicLibrary), clock, std::move(music));
      Session session(settings, ExecutableFolder(),
                      {window.Display(), window.Sound(), window.Music(), window, clock});
      session.Start();
      session.Show();
      session.Run();
      exitCode = session.ExitCode();
    }
    SDL_Quit();
    return exitCode;
  } catch (const std::exception& error) {
    ShowMessage(kApplicationErrorCaption, error.what(), MessageIcon::Error);
    return 1;
  }
}

}  // namespace cirrolux
