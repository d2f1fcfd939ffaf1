// The pace of the real game, watched from outside through the X server: the title scroller climbs
// 2 px a motion tick (50 px a second) and turns at its top, 466, when its line says; a game of 20
// seconds counts down on the clock's own second, whose first tick in play comes within a second
// of leaving the title, and ends 19 ticks after it: between 19 and 20 seconds after the title was
// left. The same with a present that waits for a 60 Hz screen, as a graphics card with vsync does.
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

// Where the title scroller stands in a picture of the title. It is drawn at y 423 - offset, under
// the title picture, so it shows only through the picture's transparent window, on black. Of every
// offset the one under which most of the scroller's lettering in that window matches the
// screenshot; nothing when no offset matches most of it.
class ScrollerFinder {
 public:
  ScrollerFinder()
      : scroller_(LoadSprite(image::TitleScroller)), title_(LoadSprite(image::TitlePicture)) {
    // The scroller's lettering: its opaque pixels that are not black, a couple of thousand of them
    // spread over it, so that a picture is searched in a few milliseconds.
    std::vector<std::pair<int, int>> all;
    for (int y = 0; y < scroller_.Height; ++y) {
      for (int x = 0; x < scroller_.Width; ++x) {
        if (scroller_.Opaque(x, y) && scroller_.Pixel(x, y) != 0) all.emplace_back(x, y);
      }
    }
    const size_t stride = all.size() / 2000 + 1;
    for (size_t i = 0; i < all.size(); i += stride) letters_.push_back(all[i]);
    // Where the title picture leaves the surface visible.
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        visible_.push_back(x >= title_.Width || y >= title_.Height || !title_.Opaque(x, y));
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
        if (sy < 0 || sy >= 600 || sx >= 800 || !visible_[static_cast<size_t>(sy) * 800 + sx])
          continue;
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

// The seconds left, read from the digits at the top right of the play field (up to three, 18 px
// apart from x 740); nothing where no digit matches.
class TimeReader {
 public:
  TimeReader() : digits_(LoadSprite(image::Digits)) {}

  std::optional<int> TimeIn(const Picture& view) const {
    int value = 0, read = 0;
    for (int place = 0; place < 3; ++place) {
      const std::optional<int> digit = DigitAt(view, 740 + 18 * place);
      if (!digit) break;
      value = value * 10 + *digit;
      ++read;
    }
    if (read == 0) return std::nullopt;
    return value;
  }

 private:
  static constexpr int kWidth = 18, kHeight = 24, kTop = 10;
  std::optional<int> DigitAt(const Picture& view, int x) const {
    for (int d = 0; d <= 9; ++d) {
      bool matches = true;
      for (int row = 0; row < kHeight && matches; ++row) {
        for (int column = 0; column < kWidth && matches; ++column) {
          const int gx = d * kWidth + column;
          matches = !digits_.Opaque(gx, row) ||
                    view.Pixel(x + column, kTop + row) == digits_.Pixel(gx, row);
        }
      }
      if (matches) return d;
    }
    return std::nullopt;
  }
  Sprite digits_;
};

struct PaceCase {
  const char* Name;
  std::vector<std::pair<std::string, std::string>> Env;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.Name; }

class GamePace : public testing::TestWithParam<PaceCase> {};

TEST_P(GamePace, TheTitleAndTheClockKeepTheirPace) {
  XServer x;
  GameUnderTest game(x, GameSetup{WindowedConfig(20), {}, GetParam().Env});
  game.WaitForMainWindow();
  game.MoveTo(20, 120);  // the cursor away from the scroller's window, the digits and the panels
  const Clock::time_point shown = Clock::now();

  // The title: where the scroller stands, watched until it has turned at its top.
  const ScrollerFinder finder;
  std::vector<std::pair<double, int>> climb;  // seconds since the window showed, offset
  double turnedAt = 0;
  int highest = 0;
  while (turnedAt == 0 && Seconds(Clock::now() - shown) < 20) {
    const auto view = game.Watch();
    const std::optional<int> offset = finder.OffsetIn(view.View);
    ASSERT_TRUE(offset.has_value()) << "no title scroller in view " << climb.size();
    if (!climb.empty() && *offset < climb.back().second) {
      turnedAt = Seconds(view.Answered - shown);
    } else {
      climb.emplace_back(Seconds((view.Asked - shown) + (view.Answered - view.Asked) / 2), *offset);
      highest = std::max(highest, *offset);
    }
    Sleep(milliseconds(150));  // grabbing the window keeps the X server busy: not too often
  }
  ASSERT_GT(turnedAt, 0) << "the scroller never turned";
  ASSERT_GE(climb.size(), 8u);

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
  // The line reaches 466 when the scroller stands at its top; it rests there for one tick and
  // falls at the next.
  const double top = (466 - intercept) / slope;
  std::printf(
      "title scroller: %.2f px/s, at its top %.2f s after the window showed, seen falling at %.2f "
      "s\n",
      slope, top, turnedAt);
  EXPECT_NEAR(slope, 50.0, 2.5) << "px per second";
  EXPECT_GE(highest, 456);
  // Seen falling at the first view after the tick that turned it: a view takes up to 0.2 s.
  EXPECT_GE(turnedAt, top - 0.1);
  EXPECT_LE(turnedAt, top + 0.6);

  // Play: leave the title, then watch for the first tick of play and, 19 ticks later, the end.
  // Each moment is taken half-way between the last view before it and the first after it.
  const TimeReader reader;
  const Sprite panel = LoadSprite(image::GameOverPanel);
  const Clock::time_point left = Clock::now();
  x.XDoTool({"click", "1"});
  const auto watchFor = [&](const auto& happened, double giveUpAt) {
    double before = 0;
    while (Seconds(Clock::now() - left) < giveUpAt) {
      const auto view = game.Watch();
      const double at = Seconds((view.Asked - left) + (view.Answered - view.Asked) / 2);
      if (happened(view.View)) return (before + at) / 2;
      before = at;
      Sleep(milliseconds(20));
    }
    return 0.0;
  };
  const double firstTick =
      watchFor([&](const Picture& view) { return reader.TimeIn(view) == 19; }, 3);
  ASSERT_GT(firstTick, 0) << "the clock was never seen at 19";
  Sleep(milliseconds(static_cast<int>((firstTick + 18.5 - Seconds(Clock::now() - left)) * 1000)));
  const double over = watchFor(
      [&](const Picture& view) { return SpriteMismatches(view, panel, 254, 200) == 0; }, 25);
  std::printf("game of 20 s: first tick of play %.2f s after the title was left, the end %.2f s\n",
              firstTick, over);
  ASSERT_GT(over, 0) << "the game did not end";
  // The first second of play ends when the clock's running second does, at most a second after
  // the title was left (and the click's own way to the game); the end comes 19 ticks later, on
  // the clock's own grid.
  EXPECT_LE(firstTick, 1.2);
  EXPECT_NEAR(over - firstTick, 19.0, 0.15);
  EXPECT_GE(over, 19.0);
  EXPECT_LE(over, 20.3);

  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GamePace,
    testing::Values(PaceCase{"PresentAtOnce", {}},
                    PaceCase{"PresentWaitsFor60Hz", {{"CIRROLUX_SIMULATE_VSYNC", "60"}}}),
    [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace cirrolux::test
