/*
 * Compares two GameStates field by field. Differ adds a line "name: expected != actual" for each
 * unequal pair. StateDifferences runs the scalar fields through a macro that labels each one with
 * its own member name, then compares the cloud, target and puff arrays element by element. The
 * result lists differences in that fixed order and is empty when all fields match.
 */
#include "tests/support/state_diff.h"

#include <sstream>

namespace cirrolux::test {

namespace {

class Differ {
 public:
  // Precision 17 gives enough digits that two different doubles never print alike. Unary +
  // promotes one-byte fields so they print as numbers, not characters.
  template <typename T>
  void Field(const std::string& name, const T& expected, const T& actual) {
    if (expected == actual) return;
    std::ostringstream line;
    line.precision(17);
    line << name << ": " << +expected << " != " << +actual;
    Lines.push_back(line.str());
  }
  std::vector<std::string> Lines;
};

// ("Targets", 3, "Degrees") gives "Targets[3].Degrees".
std::string Item(const char* array, size_t i, const char* field) {
  return std::string(array) + "[" + std::to_string(i) + "]." + field;
}

}  // namespace

std::vector<std::string> StateDifferences(const GameState& e, const GameState& a) {
  Differ d;
// #f turns the member name into its label, so the label always matches the field compared.
#define CIRROLUX_FIELD(f) d.Field(#f, e.f, a.f)
  CIRROLUX_FIELD(ScrollX);
  CIRROLUX_FIELD(ShakeY);
  CIRROLUX_FIELD(Score);
  CIRROLUX_FIELD(Ammo);
  CIRROLUX_FIELD(TimeLeft);
  CIRROLUX_FIELD(MouseX);
  CIRROLUX_FIELD(MouseY);
  CIRROLUX_FIELD(DragX);
  CIRROLUX_FIELD(DragY);
  CIRROLUX_FIELD(Dragging);
  CIRROLUX_FIELD(Recoil);
  CIRROLUX_FIELD(Intro);
  CIRROLUX_FIELD(Paused);
  CIRROLUX_FIELD(HelpShown);
  CIRROLUX_FIELD(GameOver);
  CIRROLUX_FIELD(AltSky);
  CIRROLUX_FIELD(TitleOffset);
  CIRROLUX_FIELD(TitleBack);
  CIRROLUX_FIELD(AmbientTick);
  CIRROLUX_FIELD(BonusDegrees);
  CIRROLUX_FIELD(BonusAngle);
  CIRROLUX_FIELD(BonusSine);
  CIRROLUX_FIELD(BonusFalling);
  CIRROLUX_FIELD(BonusDrop);
#undef CIRROLUX_FIELD
  // Array lengths are taken from `e`.
  for (size_t i = 0; i < e.Clouds.size(); ++i) {
    d.Field(Item("Clouds", i, "X"), e.Clouds[i].X, a.Clouds[i].X);
    d.Field(Item("Clouds", i, "Speed"), e.Clouds[i].Speed, a.Clouds[i].Speed);
  }
  for (size_t i = 0; i < e.Targets.size(); ++i) {
    const Target& et = e.Targets[i];
    const Target& at = a.Targets[i];
    d.Field(Item("Targets", i, "Angle"), et.Angle, at.Angle);
    d.Field(Item("Targets", i, "Sine"), et.Sine, at.Sine);
    d.Field(Item("Targets", i, "Degrees"), et.Degrees, at.Degrees);
    d.Field(Item("Targets", i, "Speed"), et.Speed, at.Speed);
    d.Field(Item("Targets", i, "Frame"), et.Frame, at.Frame);
    d.Field(Item("Targets", i, "Falling"), et.Falling, at.Falling);
    d.Field(Item("Targets", i, "Drop"), et.Drop, at.Drop);
    d.Field(Item("Targets", i, "XScale"), et.XScale, at.XScale);
    d.Field(Item("Targets", i, "YScale"), et.YScale, at.YScale);
  }
  for (size_t i = 0; i < e.Puffs.size(); ++i) {
    d.Field(Item("Puffs", i, "DX"), e.Puffs[i].DX, a.Puffs[i].DX);
    d.Field(Item("Puffs", i, "DY"), e.Puffs[i].DY, a.Puffs[i].DY);
  }
  return d.Lines;
}

}  // namespace cirrolux::test
