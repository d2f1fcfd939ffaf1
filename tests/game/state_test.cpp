#include <gtest/gtest.h>

#include <type_traits>

#include "game/random.h"
#include "game/state.h"

namespace cirrolux {
namespace {

TEST(GameState, StartsOnTheTitleWithAFullMagazine) {
  const GameState s;
  EXPECT_TRUE(s.Intro);
  EXPECT_EQ(s.Ammo, 6);
  EXPECT_FALSE(s.Paused || s.HelpShown || s.GameOver || s.Dragging || s.Recoil || s.AltSky ||
               s.TitleBack || s.BonusFalling);
  EXPECT_EQ(s.ScrollX, 0);
  EXPECT_EQ(s.ShakeY, 0);
  EXPECT_EQ(s.Score, 0);
  EXPECT_EQ(s.TimeLeft, 0);
  EXPECT_EQ(s.MouseX | s.MouseY | s.DragX | s.DragY | s.TitleOffset | s.BonusDegrees, 0);
  EXPECT_EQ(s.AmbientTick, 0);
  EXPECT_EQ(s.BonusDrop, 0);
  EXPECT_EQ(s.BonusAngle, 0.0);
  EXPECT_EQ(s.BonusSine, 0.0);
  for (const auto& t : s.Targets) {
    EXPECT_EQ(t.Degrees | t.Drop | t.Speed | t.Frame | t.XScale | t.YScale, 0);
    EXPECT_FALSE(t.Falling);
    EXPECT_EQ(t.Angle, 0.0);
    EXPECT_EQ(t.Sine, 0.0);
  }
  for (const auto& c : s.Clouds) EXPECT_EQ(c.X | c.Speed, 0);
  for (const auto& p : s.Puffs) EXPECT_EQ(p.DX | p.DY, 0);
}

TEST(GameState, FieldsHaveTheirExactWidths) {
  GameState s;
  static_assert(std::is_same_v<decltype(s.Score), uint16_t>);
  static_assert(std::is_same_v<decltype(s.BonusDrop), uint8_t>);
  static_assert(std::is_same_v<decltype(s.ScrollX), int32_t>);
  static_assert(std::is_same_v<decltype(s.BonusAngle), double>);
  static_assert(std::is_same_v<decltype(s.Targets[0].Drop), int32_t>);
  static_assert(std::is_same_v<decltype(s.Targets[0].Speed), uint8_t>);
  static_assert(std::is_same_v<decltype(s.Clouds[0].X), int32_t>);
  static_assert(sizeof(bool) == 1);
  s.Score = 65535;
  s.Score += 2;
  EXPECT_EQ(s.Score, 1);
  s.BonusDrop = 254;
  s.BonusDrop += 5;
  EXPECT_EQ(s.BonusDrop, 3);
}

}  // namespace
}  // namespace cirrolux
