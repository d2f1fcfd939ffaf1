#include "input/mouse.h"

#include "game/countdown.h"
#include "input/hit_test.h"
#include "platform/catalogue.h"

namespace cirrolux {

namespace {

void Shoot(GameState& s, GameHost& host) {
  if (s.Ammo == 0) {
    host.PlayWave(wave::Empty);
    return;
  }
  host.PlayWave(wave::Shot);
  --s.Ammo;
  // The crosshair stays on the drag point while the hidden pointer moves: the player hits what
  // they see.
  const int32_t x = s.Dragging ? s.DragX : s.MouseX;
  const int32_t y = s.Dragging ? s.DragY : s.MouseY;
  // The targets are tested from the last to the first; only the first hit counts.
  for (size_t i = s.Targets.size(); i-- > 0;) {
    if (Contains(TargetHitBox(s, i), x, y)) {
      s.Score = static_cast<uint16_t>(s.Score + (i % 2 == 0 ? 2 : 1));
      s.Targets[i].Frame = 0;
      s.Targets[i].Falling = true;
      host.PlayWave(wave::TargetHit);
      return;
    }
  }
  if (Contains(BonusHitBox(s), x, y)) {
    host.PlayWave(wave::BonusHit);
    s.BonusFalling = true;
    s.Score = static_cast<uint16_t>(s.Score + 4);
  }
  // A shot that hits no target shakes the scenery until the recoil timer's next tick; a running
  // timer is left as it is, so a second shot does not lengthen the shake.
  s.Recoil = true;
  host.SetTimerEnabled(GameTimer::Recoil, true);
}

void Reload(GameState& s, GameHost& host) {
  if (s.Ammo < 6) {
    s.Ammo = 6;
    host.PlayWave(wave::Reload);
  }
}

}  // namespace

void OnMouseMove(GameState& state, int32_t x, int32_t y) {
  state.MouseX = x;
  state.MouseY = y;
}

void OnMouseDown(GameState& state, GameHost& host, MouseButton button) {
  if (state.GameOver) return;
  if (state.Paused) return;
  if (state.HelpShown) {
    state.HelpShown = false;
    StartTimers(host, true);
    return;
  }
  if (state.Intro) {
    state.Intro = false;
    StartTimers(host, true);
    return;
  }
  switch (button) {
    case MouseButton::Right:
      state.Dragging = true;
      state.DragX = state.MouseX;
      state.DragY = state.MouseY;
      Reload(state, host);
      break;
    case MouseButton::Left: Shoot(state, host); break;
    case MouseButton::Middle: break;
  }
}

void OnMouseUp(GameState& state, GameHost& host, bool rightButtonHeld) {
  if (rightButtonHeld) return;  // the left or middle button let go during a drag
  if (!state.Dragging) return;
  state.Dragging = false;
  state.MouseX = state.DragX;
  state.MouseY = state.DragY;
  host.SetPointer(state.DragX, state.DragY);
}

}  // namespace cirrolux
