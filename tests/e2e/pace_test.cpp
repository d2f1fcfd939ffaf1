// The pace of the real game, watched from outside through the X server: the title scroller climbs
// 2 px a motion tick (50 px a second), rests a tick at its top, 466, and falls as fast; a game of
// 20 seconds counts down on the countdown's own second, whose first tick in play comes within a
// second of leaving the title, and ends 19 ticks after it: between 19 and 20 seconds after the
// title was left. The same with a present that waits for a 60 Hz screen, as a graphics card with
// vsync does. Every moment is read from views that span their asking and their answer, never from
// when the test happened to look.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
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
      int seen = 0;
      int matching = 0;
      for (const auto& [x, y] : letters_) {
        const int sx = kScrollerX + x;
        const int sy = 423 - offset + y;
        if (sy < 0 || sy >= 600 || sx >= 800 || !visible_[static_cast<size_t>(sy) * 800 + sx])
          continue;
        ++seen;
        matching += static_cast<int>(view.Pixel(sx, sy) == scroller_.Pixel(x, y));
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
    int value = 0;
    int read = 0;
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
  static constexpr int kWidth = 18;
  static constexpr int kHeight = 24;
  static constexpr int kTop = 10;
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

// How late the server can show a change of the game: the game's next pass handles a tick or a
// click and draws a frame with it (a pass every 1/60 s), and the server keeps that frame until the
// next. On the 2-core lab machine with a dozen other processes wanting the cores, the scroller's
// views came up to 0.15 s later than a quarter second allows, the game at nice -10 and all. Every
// moment below is read from the views around it, whose own times are measured; this is the one
// allowance that is not.
constexpr double kShowDelay = 0.5;
// The motion tick, 2 px of the scroller, and the top it turns at.
constexpr double kTick = 0.040;
constexpr int kTop = 466;

// When the screen changed, read from the two views around the change: after the last view without
// it was asked for (less the show delay) and before the first view with it was answered. However
// far apart the views were, the change lies in between.
struct Moment {
  double After = 0, NotAfter = 0;  // seconds from the test's own start of the watch
};

// A view of the title scroller: its offset, the moments its view was asked for and answered, and
// whether it is on its way down.
struct ScrollerView {
  int Offset = 0;
  double Asked = 0, Answered = 0;
  bool Falling = false;
};

// When the scroller left 0, as one view allows with a motion tick every `period` seconds: the view
// shows the offset the scroller reached at most a tick before (two at the top, where it rests for
// a tick), at a moment between its asking, less the show delay, and its answer.
Moment ClimbStartAllowedBy(const ScrollerView& v, double period) {
  const int ticks = v.Falling ? kTop / 2 + 1 + (kTop - v.Offset) / 2 : v.Offset / 2;
  const int held = !v.Falling && v.Offset == kTop ? 2 : 1;
  return {v.Asked - kShowDelay - held * period - ticks * period, v.Answered - ticks * period};
}

// A pace and start of the climb that every view allows.
struct Climb {
  double Period = 0;
  Moment Start;
};

// The fastest pace, from the timer's own 2 px every 40 ms down to `slowest` seconds a tick, at
// which one climb that turns at 466 fits all the views: a tick the loop polls late is lost, never
// made up, so the scroller may fall behind its timer, never run ahead of it.
std::optional<Climb> FitClimb(const std::vector<ScrollerView>& views, double slowest) {
  constexpr int kSteps = 200;
  for (int step = 0; step <= kSteps; ++step) {
    const double period = kTick + (slowest - kTick) * step / kSteps;
    Moment all{-1e9, 1e9};
    for (const ScrollerView& v : views) {
      const Moment one = ClimbStartAllowedBy(v, period);
      all.After = std::max(all.After, one.After);
      all.NotAfter = std::min(all.NotAfter, one.NotAfter);
    }
    if (all.After <= all.NotAfter) return Climb{period, all};
  }
  return std::nullopt;
}

// How long the game's main thread has waited for a core so far, ready to run (the kernel's
// schedstat); 0 where the kernel does not say.
double SecondsWaitingForACore(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  uint64_t running = 0;
  uint64_t waiting = 0;
  if (!(in >> running >> waiting)) return 0;
  return static_cast<double>(waiting) / 1e9;
}

class GamePace : public testing::TestWithParam<PaceCase> {};

TEST_P(GamePace, TheTitleAndTheCountdownKeepTheirPace) {
  XServer x;
  x.SetNice(kRaisedNice);
  GameUnderTest game(
      x,
      GameSetup{.Config = WindowedConfig(20), .Env = GetParam().Env, .Launcher = RaisedLauncher()});
  game.WaitForMainWindow();
  game.MoveTo(20, 120);  // the cursor away from the scroller's window, the digits and the panels
  const Clock::time_point shown = Clock::now();
  const double waitedBefore = SecondsWaitingForACore(game.Process().Pid());

  // The title: where the scroller stands, watched until it is seen falling from its top. A view
  // below the one before is on the way down; the one before it may have been too, if the top came
  // between them.
  const ScrollerFinder finder;
  std::vector<ScrollerView> views;
  while ((views.empty() || !views.back().Falling) && Seconds(Clock::now() - shown) < 30) {
    const auto view = game.Watch();
    const std::optional<int> offset = finder.OffsetIn(view.View);
    ASSERT_TRUE(offset.has_value()) << "no title scroller in view " << views.size();
    ScrollerView seen{*offset, Seconds(view.Asked - shown), Seconds(view.Answered - shown)};
    seen.Falling = !views.empty() && seen.Offset < views.back().Offset;
    views.push_back(seen);
    Sleep(milliseconds(150));  // grabbing the window keeps the X server busy: not too often
  }
  std::ostringstream seen;
  for (const ScrollerView& v : views) {
    seen << ' ' << v.Offset << " px at " << v.Asked << '-' << v.Answered << " s,";
  }
  ASSERT_TRUE(views.back().Falling) << "the scroller was never seen falling; seen:" << seen.str();

  // Every view fits one climb at 2 px a tick that turns at 466 after resting there a tick, and
  // falls at the same pace; the view before the first on the way down on either side of the top.
  // It may fall behind by 5% (the pace the test allowed before), and by the time the game's loop
  // waited for a core while the views were taken: a busy machine's, not the game's.
  const double waited = SecondsWaitingForACore(game.Process().Pid()) - waitedBefore;
  const double watched = views.back().Answered - views.front().Asked;
  const double slowest = kTick * (50 / 47.5 + waited / watched);
  std::vector<ScrollerView> afterTheTop = views;
  afterTheTop[views.size() - 2].Falling = true;
  std::optional<Climb> climb = FitClimb(views, slowest);
  if (!climb) climb = FitClimb(afterTheTop, slowest);
  std::printf(
      "title scroller: %zu views over %.2f s, the game's loop waiting %.2f s of it for a core: "
      "pace allowed 50 to %.1f px/s\n",
      views.size(), watched, waited, 2 / slowest);
  ASSERT_TRUE(climb.has_value()) << "no climb at that pace that turns at 466 fits the views:"
                                 << seen.str();
  std::printf("title scroller: a climb at %.1f px/s that left 0 between %.2f and %.2f s fits\n",
              2 / climb->Period, climb->Start.After, climb->Start.NotAfter);

  // Play: leave the title, then watch for the first tick of play and, 19 ticks later, the end.
  const TimeReader reader;
  const Sprite panel = LoadSprite(image::GameOverPanel);
  const Clock::time_point left = Clock::now();
  const double waitedAtTheClick = SecondsWaitingForACore(game.Process().Pid());
  x.XDoTool({"click", "1"});
  const double clicked = Seconds(Clock::now() - left);
  // The first moment a view shows something, after the last view that did not show it.
  struct Change {
    Moment At;
    Picture View;
  };
  const auto watchFor = [&](const auto& happened, double giveUpAt) -> std::optional<Change> {
    double lastWithout = 0;  // when the last view without the change was asked for
    while (Seconds(Clock::now() - left) < giveUpAt) {
      auto view = game.Watch();
      if (happened(view.View)) {
        return Change{{lastWithout - kShowDelay, Seconds(view.Answered - left)},
                      std::move(view.View)};
      }
      lastWithout = Seconds(view.Asked - left);
      Sleep(milliseconds(20));
    }
    return std::nullopt;
  };
  // The first tick of play, also read from the countdown's own count: a view that shows t seconds
  // left comes at most a second after the tick that made it t, which came 19 - t seconds after the
  // first.
  const std::optional<Change> ticked = watchFor(
      [&](const Picture& view) {
        const std::optional<int> time = reader.TimeIn(view);
        return time && *time < 20;
      },
      10);
  ASSERT_TRUE(ticked.has_value()) << "the countdown never ticked";
  // The game's reaction to the click and its showing of the tick are later by the time its loop
  // waited for a core meanwhile.
  const double lateBy =
      kShowDelay + SecondsWaitingForACore(game.Process().Pid()) - waitedAtTheClick;
  const int ticksBefore = 19 - *reader.TimeIn(ticked->View);
  ASSERT_GE(ticksBefore, 0);
  const Moment firstTick{
      std::max(ticked->At.After, ticked->At.NotAfter - 1.0 - kShowDelay - ticksBefore),
      ticked->At.NotAfter - ticksBefore};
  Sleep(milliseconds(
      static_cast<int>((firstTick.After + 17.5 - Seconds(Clock::now() - left)) * 1000)));
  const std::optional<Change> ended = watchFor(
      [&](const Picture& view) { return SpriteMismatches(view, panel, 254, 200) == 0; }, 30);
  ASSERT_TRUE(ended.has_value()) << "the game did not end";
  const Moment over = ended->At;
  std::printf(
      "game of 20 s: the click sent in %.2f s; the first tick of play %.2f to %.2f s after it, "
      "the end %.2f to %.2f s\n",
      clicked, firstTick.After, firstTick.NotAfter, over.After, over.NotAfter);
  // The game leaves the title when the click reaches it, between `left` and `clicked` and its
  // next pass. The first second of play ends when the countdown's running second does, at most a
  // second after that; the end comes 19 ticks after it, on the countdown's own grid, so between 19
  // and 20 seconds after the title was left.
  EXPECT_LE(firstTick.After, clicked + lateBy + 1.0);
  EXPECT_GE(over.NotAfter - firstTick.After, 19.0);
  EXPECT_LE(over.After - firstTick.NotAfter, 19.0);
  EXPECT_GE(over.NotAfter, 19.0);
  EXPECT_LE(over.After, clicked + lateBy + 20.0);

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
