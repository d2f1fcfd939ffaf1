/*
 * Composes one 800x600 game frame from the finished pictures, and builds sample states to feed it.
 * DrawFrame paints back to front, so later draws cover earlier ones: sky, clouds, far flyers,
 * scenery, near flyers, ground bands, bushes, then shells, digits and the Overlays panels.
 * Scrolled layers add ScrollX to their world x, and clouds and scenery subtract ShakeY from their
 * y. DrawFrame only reads the SceneState that DemoState fills.
 */
#include "tools/art/scene.h"

#include <string>

#include "platform/catalogue.h"
#include "tools/art/compose.h"

namespace cirrolux::art {

SceneState DemoState(int scrollX) {
  SceneState s;
  s.ScrollX = scrollX;
  s.CloudX = {20, 150, 340, 540, 720, 900, 1090, 1260, 1430};
  // Birds spread so that every view shows some of both kinds, in different wing positions.
  s.Targets = {Flyer{140, 4, 0},  Flyer{420, 8, 2},   Flyer{700, 38, 4},
               Flyer{980, 30, 6}, Flyer{1260, 18, 3}, Flyer{1450, -6, 5}};
  // DrawFrame adds ScrollX to WorldX, so the craft lands at screen x 470 for any scroll: with
  // scrollX -400, WorldX is 870 and 870 - 400 = 470.
  s.Bonus = Flyer{-scrollX + 470, 24, 0};
  s.Puffs = {{{4, 2}, {18, 7}, {31, 1}, {40, 8}, {12, 5}}};
  s.MouseX = 610;
  s.MouseY = 130;
  s.Score = 37;
  s.TimeLeft = 142;
  s.Ammo = 4;
  return s;
}

namespace {

void Digits(Picture& frame, const Picture& digits, int x, int y, int value) {
  const std::string text = std::to_string(value);
  for (size_t j = 0; j < text.size(); ++j) {
    // A digit's character value picks the pattern cell of the same number, 18 pixels apart: 142
    // draws cells 1, 4 and 2 at x, x + 18 and x + 36.
    DrawPattern(frame, digits, text[j] - '0', x + 18 * int(j), y);
  }
}

void Overlays(Picture& frame, const std::vector<Picture>& items, const SceneState& s) {
  if (s.Paused) DrawPattern(frame, items[image::PausePanel], 0, 331, 268);
  if (s.GameOver) DrawPattern(frame, items[image::GameOverPanel], 0, 254, 200);
  if (s.Help) DrawPattern(frame, items[image::HelpPanel], 0, 254, 200);
  // Moving up and left by 16 puts the cursor picture's point (16, 16) on the mouse.
  if (s.ShowHud) DrawPattern(frame, items[image::Cursor], 0, s.MouseX - 16, s.MouseY - 16);
}

}  // namespace

Picture DrawFrame(const std::vector<Picture>& items, const SceneState& s) {
  Picture frame(800, 600, 0);
  auto draw = [&](int index, int pattern, int x, int y) {
    DrawPattern(frame, items[size_t(index)], pattern, x, y);
  };
  const int sx = s.ScrollX;
  auto target = [&](int index, int i, int scroll) {
    const Flyer& t = s.Targets[size_t(i)];
    draw(index, t.Frame, t.WorldX + scroll, t.Y);
  };
  if (s.Intro) {
    // Drawn before the title picture, so the title is painted over it; TitleOffset lifts it, so 40
    // gives y 383.
    draw(image::TitleScroller, 0, 356, 423 - s.TitleOffset);
    draw(image::TitlePicture, 0, 0, 0);
    if (s.ShowFlyers) {
      for (int i : {0, 4}) target(image::FarTarget, i, 0);
      for (int i : {3, 5}) target(image::NearTarget, i, 0);
    }
    Overlays(frame, items, s);
    return frame;
  }
  const int shake = s.ShakeY;
  // Eight 100-pixel steps cover the 800-pixel width; the sky neither scrolls nor shakes.
  for (int i = 0; i < 8; ++i) draw(s.AltSky ? image::AltSky : image::Sky, 0, 100 * i, 0);
  for (int i = 0; i < 9; ++i) {
    draw(i % 2 != 0 ? image::CloudOdd : image::CloudEven, 0, s.CloudX[size_t(i)] + sx,
         (i % 2 != 0 ? 15 : 40) - shake);
  }
  if (s.ShowFlyers) {
    draw(image::BonusCraft, 0, s.Bonus.WorldX + sx, s.Bonus.Y);
    if (s.BonusFalling) {
      for (const auto& p : s.Puffs) {
        draw(image::SmokePuff, 0, s.Bonus.WorldX + sx - 10 - p[0], s.Bonus.Y + p[1]);
      }
    }
    // Far targets go in before the scenery, so hills and landmarks paint over them; flyers never
    // take the shake.
    for (int i : {0, 2, 4}) target(image::FarTarget, i, sx);
  }
  draw(image::SceneryWest, 0, sx, -shake);
  draw(image::SceneryHills, 0, sx + 65, -shake);
  if (s.ShowLandmarks) {
    draw(image::SceneryEast, 0, sx + 1349, -shake);
    draw(image::SceneryMiddle, 0, sx + 300, -20 - shake);
    draw(image::SceneryEastHill, 0, sx + 1000, -20 - shake);
  }
  if (s.ShowFlyers) {
    for (int i : {1, 3, 5}) target(image::NearTarget, i, sx);
  }
  // Nearer bands scroll faster than sx for parallax: at sx = -800 these are -933, -1066 and -1200,
  // the division rounding toward zero.
  const int s6 = sx + sx / 6;
  const int s3 = sx + sx / 3;
  const int s2 = sx + sx / 2;
  draw(image::GroundBand, 0, sx - 30, 340 - shake);
  draw(image::GroundBand, 0, sx + 800, 340 - shake);
  draw(image::GroundBand, 0, s6 + 50, 380 - shake);
  draw(image::GroundBand, 0, s6 + 1200, 380 - shake);
  if (s.ShowLandmarks) draw(image::SceneryFarEast, 0, sx + 1350, -shake);
  draw(image::GroundBand, 0, s3, 440 - shake);
  draw(image::GroundBand, 0, s3 + 800, 440 - shake);
  draw(image::NearScenery, 0, s2, -shake);
  for (int k = 0; k < 5; ++k) draw(image::Bushes, 0, 400 * k + 200 + s2, 500 - shake);
  for (int k = 0; k < 5; ++k) draw(image::Bushes, 0, 400 * k - 10 + s2, 500 - shake);
  if (s.ShowHud) {
    // Shells stack leftward from 780: Ammo 4 puts them at x 708, 726, 744 and 762, and Ammo 0
    // draws none.
    for (int n = s.Ammo; n >= 1; --n) draw(image::Shell, 0, 780 - 18 * n, 540);
    Digits(frame, items[image::Digits], 10, 10, s.Score);
    Digits(frame, items[image::Digits], 740, 10, s.TimeLeft);
  }
  Overlays(frame, items, s);
  return frame;
}

}  // namespace cirrolux::art
