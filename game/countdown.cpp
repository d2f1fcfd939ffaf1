/*
 * Runs the one-second rules of the game timers through the host, which switches the timers and
 * plays the waves. TickCountdown reads and changes the shared GameState; EndRecoil clears the
 * recoil flag.
 */
#include "game/countdown.h"

#include "platform/catalogue.h"

namespace cirrolux {

void StartTimers(GameHost& host, bool value) {
  host.SetTimerEnabled(GameTimer::Recoil, value);
  host.SetTimerEnabled(GameTimer::Motion, value);
  host.SetTimerEnabled(GameTimer::Countdown, value);
}

void EndRecoil(GameState& state, GameHost& host) {
  state.Recoil = false;
  host.SetTimerEnabled(GameTimer::Recoil, false);
}

void TickCountdown(Game& game, GameHost& host) {
  GameState& s = game.State;
  if (s.Intro) return;
  // This is checked before the decrement, so the tick sounds on the nine calls where TimeLeft goes
  // from 10 down to 2. The call that takes 1 to 0 plays TimeUp instead.
  if (s.TimeLeft >= 2 && s.TimeLeft <= 10) host.PlayWave(wave::CountdownTick);
  if (s.TimeLeft > 0) --s.TimeLeft;
  if (s.TimeLeft == 0 && !s.GameOver) {
    s.GameOver = true;
    host.PlayWave(wave::TimeUp);
  }
  // The ambience rhythm runs on across games: AmbientTick is never reset.
  s.AmbientTick = s.AmbientTick < 3 ? static_cast<uint8_t>(s.AmbientTick + 1) : 0;
  // AmbientTick cycles 1, 2, 3, 0, so every fourth call plays one of AmbienceCount consecutive
  // waves, picked at random.
  if (s.AmbientTick == 3) {
    host.PlayWave(wave::FirstAmbience + static_cast<int>(game.Rng.Random(wave::AmbienceCount)));
  }
}

}  // namespace cirrolux
