// The pace of the real game, watched from outside through the X server: the title scroller
// climbs 2 px a motion tick and reaches its top 233 ticks after the timers started, and a game of
// 20 seconds ends on the clock's own second, between 19 and 20 seconds after the title is left.
// The same with a present that waits for a 60 Hz screen, as a graphics card with vsync does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/catalogue.h"
#include "tests/e2e/sprites.h"
#include "tests/e2e/x_session.h"

namespace cirrolux::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Where the title scroller stands in a picture of the title. It is drawn at y 423 - offset, under the
// title picture, so it shows only through the picture's transparent window, on black. Of every
// offset the one under which most of the scroller's lettering in that window matches the
// screenshot; nothing when no offset matches most of it.
class ScrollerFinder {
 public:
  ScrollerFinder() : scroller_(LoadSprite(image::TitleScroller)), title_(LoadSprite(image::TitlePicture)) {
    // The scroller's lettering: its opaque pixels that are not black, a couple of thousand of them
    // spread over it, so that a picture is searched in a few milliseconds.
    std::vector<std::pair<int, int>> all;
    for (int y = 0; y < scroller_.height; ++y) {
      for (int x = 0; x < scroller_.width; ++x) {
        if (scroller_.Opaque(x, y) && scroller_.Pixel(x, y) != 0) all.emplace_back(x, y);
      }
    }
    const size_t stride = all.size() / 2000 + 1;
    for (size_t i = 0; i < all.size(); i += stride) letters_.push_back(all[i]);
    // Where the title picture leaves the surface visible.
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        visible_.push_back(x >= title_.width || y >= title_.height || !title_.Opaque(x, y));
      }
    }
  }

  std::optional<int> OffsetIn(const Picture& view) const {
    int best = -1;
    double bestShare = 0;
    for (int offset = 0; offset <= 466; ++offset) {
      int seen = 0, matching = 0;
      for (const auto& [x, y] : letters_) {
        const int sx = kScrollerX + x, sy = 423 - offset + y;
        if (sy < 0 || sy >= 600 || sx >= 800 || !visible_[static_cast<size_t>(sy) * 800 + sx]) continue;
        ++seen;
        matching += view.Pixel(sx, sy) == scroller_.Pixel(x, y);
      }
      const double share = seen >= 200 ? static_cast<double>(matching) / seen : 0;
      if (share > bestShare) {
        bestShare = share;
        best = offset;
      }
    }
    if (bestShare < 0.9) return std::nullopt;
    return best;
  }

 private:
  static constexpr int kScrollerX = 356;
  Sprite scroller_, title_;
  std::vector<std::pair<int, int>> letters_;
  std::vector<bool> visible_;  // 800 x 600, row by row
};

struct PaceCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> env;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class GamePace : public testing::TestWithParam<PaceCase> {};

TEST_P(GamePace, TheTitleAndTheClockKeepTheirPace) {
  XServer x;
  const Clock::time_point started = Clock::now();
  GameUnderTest game(x, GameSetup{WindowedConfig(20), {}, GetParam().env});
  game.WaitForMainWindow();
  game.MoveTo(20, 120);  // the cursor away from the scroller's window and the panels

  // The title: where the scroller stands, watched until it has turned at its top.
  const ScrollerFinder finder;
  std::vector<std::pair<double, int>> climb;  // seconds since the start, offset
  int turned = 0;
  while (turned < 2 && Seconds(Clock::now() - started) < 20) {
    const auto view = game.Watch();
    const std::optional<int> offset = finder.OffsetIn(view.picture);
    ASSERT_TRUE(offset.has_value()) << "no title scroller in view " << climb.size();
    const double at = Seconds((view.asked - started) + (view.answered - view.asked) / 2);
    if (!climb.empty() && *offset < climb.back().second) {
      ++turned;
    } else if (turned == 0) {
      climb.emplace_back(at, *offset);
    }
    Sleep(milliseconds(100));
  }
  ASSERT_EQ(turned, 2) << "the scroller never turned";
  ASSERT_GE(climb.size(), 10u);

  // A straight line through the climb: 2 px every 40 ms, 50 px a second.
  double sumT = 0, sumO = 0, sumTT = 0, sumTO = 0;
  for (const auto& [t, o] : climb) {
    sumT += t;
    sumO += o;
    sumTT += t * t;
    sumTO += t * o;
  }
  const double n = static_cast<double>(climb.size());
  const double slope = (n * sumTO - sumT * sumO) / (n * sumTT - sumT * sumT);
  const double intercept = (sumO - slope * sumT) / n;
  EXPECT_NEAR(slope, 50.0, 1.5) << "px per second";
  // The top, 466, after 233 ticks of 40 ms from the moment the timers started, a little after
  // the start of the process.
  const double top = (466 - intercept) / 50.0;
  const double timersStarted = top - 9.32;
  EXPECT_GE(timersStarted, -0.1);
  EXPECT_LE(timersStarted, 2.0);
  std::printf("title scroller: %.2f px/s, top %.2f s after the start, timers from %.2f s\n", slope, top,
              timersStarted);

  // Leave the title half-way between two ticks of the clock, which has ticked each second since
  // the timers started: the first second of play ends half a second later, the twentieth 19.5 s
  // after the title was left.
  const double now = Seconds(Clock::now() - started);
  const double leaveAt = timersStarted + std::ceil(now - timersStarted + 0.2) + 0.5;
  Sleep(milliseconds(static_cast<int>((leaveAt - now) * 1000)));
  const Clock::time_point left = Clock::now();
  x.XDoTool({"click", "1"});

  Sleep(milliseconds(18800));
  double lastPlaying = 0, firstOver = 0;
  const Sprite panel = LoadSprite(image::GameOverPanel);
  while (Seconds(Clock::now() - left) < 22) {
    const auto view = game.Watch();
    if (SpriteMismatches(view.picture, panel, 254, 200) == 0) {
      firstOver = Seconds(view.answered - left);
      break;
    }
    lastPlaying = Seconds(view.asked - left);
  }
  std::printf("game of 20 s: still playing at %.2f s, over by %.2f s after the title was left\n",
              lastPlaying, firstOver);
  EXPECT_GE(lastPlaying, 18.8) << "the game ended too soon";
  ASSERT_GT(firstOver, 0) << "the game did not end";
  EXPECT_LE(firstOver, 20.3);
  // The clock kept its phase: the end came on its tick, 19.5 s after the title was left (a clock
  // started anew with the play would end it at 20 s). The phase is known to a few frames, and a
  // little later when the title lost a tick to a busy machine.
  EXPECT_GE(firstOver, 19.5 - 0.3);
  EXPECT_LE(lastPlaying, 19.5 + 0.3);

  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GamePace,
    testing::Values(PaceCase{"PresentAtOnce", {}},
                    PaceCase{"PresentWaitsFor60Hz", {{"CIRROLUX_SIMULATE_VSYNC", "60"}}}),
    [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cirrolux::test
