/*
 * Builds the tests' JSON object by string concatenation. Each field is appended as its quoted name
 * and a raw value. Booleans become the literals true and false, numbers come from std::to_string,
 * and each sprite becomes an object of x, y and Falling. Names go in without escaping.
 */
#include "app/web_test_state.h"

#include "render/positions.h"

namespace cirrolux {

namespace {

std::string Flag(bool value) { return value ? "true" : "false"; }

std::string Sprite(int32_t x, int32_t y, bool falling) {
  return "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
         ",\"Falling\":" + Flag(falling) + "}";
}

}  // namespace

std::string TestStateJson(const GameState& s, uint64_t framesDrawn, bool splashShown) {
  std::string json = "{";
  // Puts a comma before every field but the first. A size above 1 means more than the opening
  // brace is there, so after {"Intro":false the Paused field starts with a comma.
  const auto field = [&json](const char* name, const std::string& value) {
    if (json.size() > 1) json += ',';
    json += '"';
    json += name;
    json += "\":";
    json += value;
  };
  field("Intro", Flag(s.Intro));
  field("Paused", Flag(s.Paused));
  field("HelpShown", Flag(s.HelpShown));
  field("GameOver", Flag(s.GameOver));
  field("AltSky", Flag(s.AltSky));
  field("Dragging", Flag(s.Dragging));
  field("Recoil", Flag(s.Recoil));
  field("Score", std::to_string(s.Score));
  field("Ammo", std::to_string(s.Ammo));
  field("TimeLeft", std::to_string(s.TimeLeft));
  field("ScrollX", std::to_string(s.ScrollX));
  field("MouseX", std::to_string(s.MouseX));
  field("MouseY", std::to_string(s.MouseY));
  field("DragX", std::to_string(s.DragX));
  field("DragY", std::to_string(s.DragY));
  field("TitleOffset", std::to_string(s.TitleOffset));
  std::string targets = "[";
  for (const Target& t : s.Targets) {
    // Uses the same rule as the fields: only the bare '[' gets no comma.
    if (targets.size() > 1) targets += ',';
    // A target's x is computed from the current ScrollX, so the reported position moves as the
    // scene scrolls.
    targets += Sprite(TargetX(t, s.ScrollX), TargetY(t), t.Falling);
  }
  field("Targets", targets + "]");
  field("Bonus", Sprite(BonusX(s), BonusY(s), s.BonusFalling));
  field("framesDrawn", std::to_string(framesDrawn));
  field("splashShown", Flag(splashShown));
  return json + "}";
}

}  // namespace cirrolux
