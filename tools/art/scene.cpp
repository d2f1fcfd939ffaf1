#include "tools/art/scene.h"

#include <string>

#include "platform/catalogue.h"
#include "tools/art/compose.h"

namespace cirrolux::art {

SceneState DemoState(int scrollX) {
  SceneState s;
  s.scrollX = scrollX;
  s.cloudX = {20, 150, 340, 540, 720, 900, 1090, 1260, 1430};
  // Birds spread so that every view shows some of both kinds, in different wing positions.
  s.targets = {Flyer{140, 4, 0},  Flyer{420, 8, 2},   Flyer{700, 38, 4},
               Flyer{980, 30, 6}, Flyer{1260, 18, 3}, Flyer{1450, -6, 5}};
  s.bonus = Flyer{-scrollX + 470, 24, 0};
  s.puffs = {{{4, 2}, {18, 7}, {31, 1}, {40, 8}, {12, 5}}};
  s.mouseX = 610;
  s.mouseY = 130;
  s.score = 37;
  s.timeLeft = 142;
  s.ammo = 4;
  return s;
}

namespace {

void Digits(Picture& frame, const Picture& digits, int x, int y, int value) {
  const std::string text = std::to_string(value);
  for (size_t j = 0; j < text.size(); ++j) {
    DrawPattern(frame, digits, text[j] - '0', x + 18 * int(j), y);
  }
}

void Overlays(Picture& frame, const std::vector<Picture>& items, const SceneState& s) {
  if (s.paused) DrawPattern(frame, items[image::PausePanel], 0, 331, 268);
  if (s.gameOver) DrawPattern(frame, items[image::GameOverPanel], 0, 254, 200);
  if (s.help) DrawPattern(frame, items[image::HelpPanel], 0, 254, 200);
  if (s.showHud) DrawPattern(frame, items[image::Cursor], 0, s.mouseX - 16, s.mouseY - 16);
}

}  // namespace

Picture DrawFrame(const std::vector<Picture>& items, const SceneState& s) {
  Picture frame(800, 600, 0);
  auto draw = [&](int index, int pattern, int x, int y) {
    DrawPattern(frame, items[size_t(index)], pattern, x, y);
  };
  const int sx = s.scrollX;
  auto target = [&](int index, int i, int scroll) {
    const Flyer& t = s.targets[size_t(i)];
    draw(index, t.frame, t.worldX + scroll, t.y);
  };
  if (s.intro) {
    draw(image::TitleScroller, 0, 356, 423 - s.titleOffset);
    draw(image::TitlePicture, 0, 0, 0);
    if (s.showFlyers) {
      for (int i : {0, 4}) target(image::FarTarget, i, 0);
      for (int i : {3, 5}) target(image::NearTarget, i, 0);
    }
    Overlays(frame, items, s);
    return frame;
  }
  const int shake = s.shakeY;
  for (int i = 0; i < 8; ++i) draw(s.altSky ? image::AltSky : image::Sky, 0, 100 * i, 0);
  for (int i = 0; i < 9; ++i) {
    draw(i % 2 ? image::CloudOdd : image::CloudEven, 0, s.cloudX[size_t(i)] + sx,
         (i % 2 ? 15 : 40) - shake);
  }
  if (s.showFlyers) {
    draw(image::BonusCraft, 0, s.bonus.worldX + sx, s.bonus.y);
    if (s.bonusFalling) {
      for (const auto& p : s.puffs) {
        draw(image::SmokePuff, 0, s.bonus.worldX + sx - 10 - p[0], s.bonus.y + p[1]);
      }
    }
    for (int i : {0, 2, 4}) target(image::FarTarget, i, sx);
  }
  draw(image::SceneryWest, 0, sx, -shake);
  draw(image::SceneryHills, 0, sx + 65, -shake);
  if (s.showLandmarks) {
    draw(image::SceneryEast, 0, sx + 1349, -shake);
    draw(image::SceneryMiddle, 0, sx + 300, -20 - shake);
    draw(image::SceneryEastHill, 0, sx + 1000, -20 - shake);
  }
  if (s.showFlyers) {
    for (int i : {1, 3, 5}) target(image::NearTarget, i, sx);
  }
  const int s6 = sx + sx / 6, s3 = sx + sx / 3, s2 = sx + sx / 2;
  draw(image::GroundBand, 0, sx - 30, 340 - shake);
  draw(image::GroundBand, 0, sx + 800, 340 - shake);
  draw(image::GroundBand, 0, s6 + 50, 380 - shake);
  draw(image::GroundBand, 0, s6 + 1200, 380 - shake);
  if (s.showLandmarks) draw(image::SceneryFarEast, 0, sx + 1350, -shake);
  draw(image::GroundBand, 0, s3, 440 - shake);
  draw(image::GroundBand, 0, s3 + 800, 440 - shake);
  draw(image::NearScenery, 0, s2, -shake);
  for (int k = 0; k < 5; ++k) draw(image::Bushes, 0, 400 * k + 200 + s2, 500 - shake);
  for (int k = 0; k < 5; ++k) draw(image::Bushes, 0, 400 * k - 10 + s2, 500 - shake);
  if (s.showHud) {
    for (int n = s.ammo; n >= 1; --n) draw(image::Shell, 0, 780 - 18 * n, 540);
    Digits(frame, items[image::Digits], 10, 10, s.score);
    Digits(frame, items[image::Digits], 740, 10, s.timeLeft);
  }
  Overlays(frame, items, s);
  return frame;
}

}  // namespace cirrolux::art
