#include "input/keyboard.h"

#include "game/countdown.h"
#include "game/scene.h"
#include "platform/catalogue.h"
#include "platform/virtual_keys.h"

namespace cirrolux {

namespace {

// The letter P pauses too, for keyboards without a Pause key (most laptops). It is a second Pause
// key in every way: on the title, over the help and after the end of a game it acts as Pause does.
constexpr uint16_t kLetterP = 'P';

}  // namespace

void OnKeyDown(Game& game, GameHost& host, const KeyEvent& key) {
  GameState& s = game.State;
  // A held Alt+Enter would otherwise flip the display back and forth with every repeat.
  if (key.Alt && key.Key == vk::Enter && !key.Repeat) host.ToggleDisplayMode();
  if (s.GameOver) {
    NewGame(game, host);
    s.GameOver = false;
  }
  if (s.HelpShown) {
    // Help opened over the pause: the game stays frozen under the pause panel until Pause is
    // pressed, which starts the timers.
    if (!s.Paused) StartTimers(host, true);
    s.HelpShown = false;
  }
  if (key.Key == vk::F11) {
    host.SaveScreen();
    return;
  }
  if (s.Intro) {
    host.PlayWave(wave::Cue);
    s.Intro = false;
    StartTimers(host, true);
    return;
  }
  switch (key.Key) {
    case vk::F2: s.AltSky = !s.AltSky; break;
    case vk::F4: NewGame(game, host); break;
    case vk::F1:
      host.PlayWave(wave::Cue);
      StartTimers(host, false);
      s.HelpShown = true;
      break;
    case vk::Pause:
    case kLetterP:
      if (s.Paused) {
        s.Paused = false;
        StartTimers(host, true);
      } else {
        host.PlayWave(wave::Cue);
        s.Paused = true;
        StartTimers(host, false);
      }
      break;
    case vk::Escape: host.CloseMainWindow(); break;
    default: break;
  }
}

}  // namespace cirrolux
