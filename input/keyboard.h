#pragma once
// Every keyboard command goes through one handler: display switch, title, help, pause, new game,
// sky, screenshot and quit.
#include "game/game.h"
#include "game/host.h"
#include "platform/input_events.h"

namespace cirrolux {

// Runs the key steps in their fixed order: Alt+Enter switches the display and goes on; any key
// first starts a new game after the end of one, and closes the help; F11 saves the screen; any
// other key only leaves the title; then F2, F4, F1, Pause (or P) and Esc act, one of them at most.
void OnKeyDown(Game& game, GameHost& host, const KeyEvent& key);

}  // namespace cirrolux
