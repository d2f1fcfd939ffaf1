#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "game/state.h"
#include "tests/support/state_diff.h"

namespace cirrolux {
namespace {

// The game starts on the title with a full magazine; every other number and flag starts at zero,
// so a field added without its start value shows up here.
TEST(GameState, StartsOnTheTitleWithAFullMagazineAndAllElseZero) {
  const GameState start;
  EXPECT_TRUE(start.Intro);
  EXPECT_EQ(start.Ammo, 6);
  GameState rest = start;
  rest.Intro = false;
  rest.Ammo = 0;
  GameState allZero;
  std::memset(static_cast<void*>(&allZero), 0, sizeof allZero);
  EXPECT_EQ(test::StateDifferences(allZero, rest), std::vector<std::string>{});
}

// Additions to the score and to the bonus craft's drop wrap as their widths say: the rules rely on
// these being exactly one and two bytes, and the state's positions signed 32-bit.
static_assert(std::is_same_v<decltype(GameState::Score), uint16_t>);
static_assert(std::is_same_v<decltype(GameState::BonusDrop), uint8_t>);
static_assert(std::is_same_v<decltype(GameState::ScrollX), int32_t>);
static_assert(std::is_same_v<decltype(GameState::BonusAngle), double>);
static_assert(std::is_same_v<decltype(Target::Drop), int32_t>);
static_assert(std::is_same_v<decltype(Target::Speed), uint8_t>);
static_assert(std::is_same_v<decltype(Cloud::X), int32_t>);
static_assert(sizeof(bool) == 1, "a flag is one byte");

}  // namespace
}  // namespace cirrolux
