#pragma once
// The game's countdown, the end of the recoil and the switch of the three game timers.
#include "game/game.h"
#include "game/host.h"

namespace cirrolux {

// Enables or disables the recoil, motion and countdown timers together, in that order.
void StartTimers(GameHost& host, bool value);

// The recoil timer's tick: the recoil ends and the timer stops until the next shot.
void EndRecoil(GameState& state, GameHost& host);

// The countdown's one-second tick: counts the game down, ticks through its last seconds, ends it at
// zero and plays an ambience sound every fourth second. The title neither counts nor sounds.
void TickCountdown(Game& game, GameHost& host);

}  // namespace cirrolux
