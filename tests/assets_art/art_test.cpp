// The generated pictures: made the same every time, and fitting what the game draws and tests.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/formats/rgb565.h"
#include "platform/formats/whole_file.h"
#include "tests/assets_art/luminance.h"
#include "tests/support/process.h"
#include "ui/splash_picture.h"
#include "ui/window_icon_picture.h"

namespace cirrolux {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Decodes a PNG and converts it to the game's 16-bit surface format.
SurfacePtr Decode565(std::span<const uint8_t> png) {
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), int(png.size()));
  SurfacePtr decoded(IMG_Load_RW(rw, 1), SDL_FreeSurface);
  if (!decoded) return SurfacePtr(nullptr, SDL_FreeSurface);
  return SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGB565, 0),
                    SDL_FreeSurface);
}

uint16_t Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint16_t*>(s->pixels)[y * (s->pitch / 2) + x];
}

test::ProcessResult Generate(const test::TempFolder& folder) {
  test::ProcessOptions options;
  options.Timeout = std::chrono::milliseconds(120000);
  return test::RunProcess(CIRROLUX_ART,
                          {"--fonts", CIRROLUX_FONT_DIR, "--data", folder.File("data.dxg"),
                           "--splash-source", folder.File("splash.cpp")},
                          options);
}

TEST(ArtGenerator, SameSourceGivesTheSameBytes) {
  const test::TempFolder first;
  const test::TempFolder second;
  for (const test::TempFolder* folder : {&first, &second}) {
    const test::ProcessResult run = Generate(*folder);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
  }
  for (const char* name : {"data.dxg", "splash.cpp"}) {
    const std::string bytes = test::ReadFile(first.File(name));
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(bytes == test::ReadFile(second.File(name))) << name << " differs between runs";
  }
}

// The image list the build put into the game folder.
class GeneratedArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    items_ = new std::vector<ImageListItem>(ParseImageList(ReadWholeFile(CIRROLUX_DATA)));
  }
  static void TearDownTestSuite() {
    delete items_;
    items_ = nullptr;
  }
  static const ImageListItem& Item(int index) { return (*items_)[size_t(index)]; }

  static std::vector<ImageListItem>* items_;
};

std::vector<ImageListItem>* GeneratedArt::items_ = nullptr;

// Picture size, pattern cell size (0: whole picture) and the patterns the game draws.
struct Expected {
  int Index, Width, Height, CellWidth, CellHeight, Patterns;
};

TEST_F(GeneratedArt, ItemsHaveTheSizesAndPatternsTheGameUses) {
  ASSERT_EQ(items_->size(), size_t(image::Count));
  const Expected table[] = {
      {image::Cursor, 32, 32, 0, 0, 1},          {image::Digits, 180, 24, 18, 24, 10},
      {image::NearTarget, 1080, 80, 135, 80, 8}, {image::FarTarget, 720, 50, 90, 50, 8},
      {image::Sky, 100, 600, 0, 0, 1},           {image::AltSky, 100, 600, 0, 0, 1},
      {image::PausePanel, 138, 64, 0, 0, 1},     {image::GameOverPanel, 292, 200, 0, 0, 1},
      {image::HelpPanel, 292, 200, 0, 0, 1},     {image::TitlePicture, 800, 600, 0, 0, 1},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE("item " + std::to_string(e.Index));
    const SurfacePtr s = Decode565(Item(e.Index).Png);
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, e.Width);
    EXPECT_EQ(s->h, e.Height);
    EXPECT_EQ(Item(e.Index).PatternWidth, e.CellWidth);
    EXPECT_EQ(Item(e.Index).PatternHeight, e.CellHeight);
    const int cw = e.CellWidth != 0 ? e.CellWidth : s->w;
    const int ch = e.CellHeight != 0 ? e.CellHeight : s->h;
    EXPECT_EQ((s->w / cw) * (s->h / ch), e.Patterns);
  }
}

TEST_F(GeneratedArt, LayoutSizesLeaveNoGaps) {
  auto size = [&](int index) {
    const SurfacePtr s = Decode565(Item(index).Png);
    return std::pair<int, int>(s != nullptr ? s->w : 0, s != nullptr ? s->h : 0);
  };
  // Ground band: the y 380 row's copies stand 1150 px apart; the y 440 row, shaken 7 px up, must
  // still reach the bottom of the screen.
  EXPECT_GE(size(image::GroundBand).first, 1150);
  EXPECT_GE(440 - 7 + size(image::GroundBand).second, 600);
  // Hedge: copies at most 210 px apart, reaching the bottom when shaken.
  EXPECT_GE(size(image::Bushes).first, 210);
  EXPECT_GE(500 - 7 + size(image::Bushes).second, 600);
  // Shells are set 18 px apart; digits advance 18 px.
  EXPECT_LE(size(image::Shell).first, 18);
  // The craft's hit box x 0..144, y 10..65 lies on the picture.
  EXPECT_GE(size(image::BonusCraft).first, 145);
  EXPECT_GE(size(image::BonusCraft).second, 66);
}

TEST_F(GeneratedArt, NoDrawnPixelTurnsIntoTheTransparentColour) {
  for (int i = 0; i < image::Count; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    const ImageListItem& item = Item(i);
    SDL_RWops* rw = SDL_RWFromConstMem(item.Png.data(), int(item.Png.size()));
    const SurfacePtr rgb(IMG_Load_RW(rw, 1), SDL_FreeSurface);
    ASSERT_TRUE(rgb);
    const SurfacePtr full(SDL_ConvertSurfaceFormat(rgb.get(), SDL_PIXELFORMAT_RGB888, 0),
                          SDL_FreeSurface);
    const SurfacePtr s = Decode565(item.Png);
    ASSERT_TRUE(full && s);
    const uint16_t key = ToRgb565(item.TransparentColour);
    int collisions = 0;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const uint32_t px =
            static_cast<const uint32_t*>(full->pixels)[y * (full->pitch / 4) + x] & 0xFFFFFF;
        if (Pixel(s.get(), x, y) == key && px != item.TransparentColour) ++collisions;
      }
    }
    EXPECT_EQ(collisions, 0);
  }
}

bool Clear(const ImageListItem& item, const SDL_Surface* s, int x, int y) {
  return item.Transparent && Pixel(s, x, y) == ToRgb565(item.TransparentColour);
}

TEST_F(GeneratedArt, SkiesAreOpaqueAndSpritesSitOnTheirHitBoxes) {
  // A sky tile is opaque: drawn without a transparent colour, or without a pixel of it.
  for (int sky : {image::Sky, image::AltSky}) {
    if (!Item(sky).Transparent) continue;
    const SurfacePtr s = Decode565(Item(sky).Png);
    ASSERT_TRUE(s);
    const uint16_t key = ToRgb565(Item(sky).TransparentColour);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) ASSERT_NE(Pixel(s.get(), x, y), key) << x << ", " << y;
    }
  }
  // Every frame of a bird has its body at the centre of the hit box and clear corners.
  struct Box {
    int Index, Cx, Cy;
  };
  for (const Box& b : {Box{image::FarTarget, 45, 25}, Box{image::NearTarget, 67, 40}}) {
    const ImageListItem& item = Item(b.Index);
    const SurfacePtr s = Decode565(item.Png);
    ASSERT_TRUE(s);
    for (int f = 0; f < 8; ++f) {
      SCOPED_TRACE("item " + std::to_string(b.Index) + " frame " + std::to_string(f));
      const int left = f * item.PatternWidth;
      EXPECT_FALSE(Clear(item, s.get(), left + b.Cx, b.Cy));
      EXPECT_TRUE(Clear(item, s.get(), left, 0));
      EXPECT_TRUE(Clear(item, s.get(), left + item.PatternWidth - 1, item.PatternHeight - 1));
    }
  }
  // The cursor marks its aim point (16, 16) and leaves its corners clear.
  const SurfacePtr cursor = Decode565(Item(image::Cursor).Png);
  ASSERT_TRUE(cursor);
  EXPECT_FALSE(Clear(Item(image::Cursor), cursor.get(), 16, 16));
  EXPECT_TRUE(Clear(Item(image::Cursor), cursor.get(), 0, 0));
  // The title leaves a window for the scroller below its lettering.
  const SurfacePtr title = Decode565(Item(image::TitlePicture).Png);
  ASSERT_TRUE(title);
  EXPECT_TRUE(Clear(Item(image::TitlePicture), title.get(), 570, 420));
  EXPECT_FALSE(Clear(Item(image::TitlePicture), title.get(), 400, 20));
}

// The picture as the 16-bit surface shows it, 0xRRGGBB, without its transparent pixels.
test::Sprite SpriteOf(const ImageListItem& item) {
  const SurfacePtr s = Decode565(item.Png);
  test::Sprite sprite;
  if (!s) return sprite;
  sprite.Width = s->w;
  sprite.Height = s->h;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      sprite.Rgb.push_back(XrgbOfRgb565()[Pixel(s.get(), x, y)]);
      sprite.Mask.push_back(!Clear(item, s.get(), x, y));
    }
  }
  return sprite;
}

// The targets fly through rows 0 to 115 of the screen, through the band of the clouds and the
// score: each bird must stand out from every row of either sky tile there and, along its outline,
// from the clouds it crosses. Luminances are medians over all eight frames.
TEST_F(GeneratedArt, BirdsStandOutFromTheSkyAndTheClouds) {
  constexpr int kBandBottom = 115;
  constexpr int kOutline = 2;  // px along the silhouette
  struct Backdrop {
    const char* Name;
    double Luminance;
  };
  std::vector<Backdrop> skyRows;
  for (int sky : {image::Sky, image::AltSky}) {
    const test::Sprite s = SpriteOf(Item(sky));
    ASSERT_GT(s.Height, kBandBottom);
    for (int y = 0; y <= kBandBottom; ++y) {
      const std::vector<double> row = test::CellLuminances(s, 0, y, s.Width, 1);
      double mean = 0;
      for (double l : row) mean += l / double(row.size());
      skyRows.push_back({sky == image::Sky ? "sky" : "dusk sky", mean});
    }
  }
  std::vector<Backdrop> clouds;
  for (int cloud : {image::CloudOdd, image::CloudEven}) {
    const test::Sprite s = SpriteOf(Item(cloud));
    clouds.push_back({cloud == image::CloudOdd ? "odd cloud" : "even cloud",
                      test::Median(test::CellLuminances(s, 0, 0, s.Width, s.Height))});
  }
  // The lowest ratio against any of the backdrops.
  auto worst = [](double luminance, const std::vector<Backdrop>& backdrops) {
    std::pair<double, const Backdrop*> lowest{1e9, nullptr};
    for (const Backdrop& b : backdrops) {
      lowest = std::min(lowest, {test::ContrastRatio(luminance, b.Luminance), &b});
    }
    return lowest;
  };
  for (int bird : {image::NearTarget, image::FarTarget}) {
    const ImageListItem& item = Item(bird);
    const test::Sprite s = SpriteOf(item);
    ASSERT_GT(s.Width, 0);
    std::vector<double> body;
    std::vector<double> outline;
    for (int f = 0; f < 8; ++f) {
      const int x0 = f * item.PatternWidth;
      for (double l : test::CellLuminances(s, x0, 0, item.PatternWidth, item.PatternHeight)) {
        body.push_back(l);
      }
      for (double l :
           test::SilhouetteLuminances(s, x0, 0, item.PatternWidth, item.PatternHeight, kOutline)) {
        outline.push_back(l);
      }
    }
    const double bodyLuminance = test::Median(body);
    const double outlineLuminance = test::Median(outline);
    const auto [againstSky, sky] = worst(bodyLuminance, skyRows);
    const auto [againstCloud, cloud] = worst(outlineLuminance, clouds);
    const char* name = bird == image::NearTarget ? "near bird" : "far bird";
    std::printf(
        "%s: luminance %.3f, %.2f:1 against the %s (%.3f); outline %.3f, %.2f:1 against "
        "the %s (%.3f)\n",
        name, bodyLuminance, againstSky, sky->Name, sky->Luminance, outlineLuminance, againstCloud,
        cloud->Name, cloud->Luminance);
    EXPECT_GE(againstSky, 4.5) << name;
    EXPECT_GE(againstCloud, 5.0) << name;
  }
}

std::string ItemName(int index) { return kImageUses[size_t(index)].Name; }

// The mean colour of row y of a picture.
uint32_t RowColour(const test::Sprite& s, int y) {
  return test::MeanColour(test::CellColours(s, 0, y, s.Width, 1));
}

TEST_F(GeneratedArt, DuskSkyKeepsItsColourInEveryRow) {
  // Between the blue overhead and the gold above the hills the dusk turns through lilac and rose:
  // a row of grey there reads as a band of dirt.
  const test::Sprite dusk = SpriteOf(Item(image::AltSky));
  ASSERT_EQ(dusk.Height, 600);
  std::pair<double, int> lowest{1, -1};
  for (int y = 0; y < dusk.Height; ++y) {
    lowest = std::min(lowest, {test::Saturation(RowColour(dusk, y)), y});
  }
  std::printf("dusk sky: lowest saturation %.3f at row %d\n", lowest.first, lowest.second);
  EXPECT_GE(lowest.first, 0.15) << "row " << lowest.second;
}

// Where the far hills meet the sky, their top pixels must not be lighter than the hill just
// below: the edge is blended for both skies, and a light fringe shows as a seam against the dusk.
TEST_F(GeneratedArt, RidgesMeetTheSkyWithoutALightEdge) {
  constexpr double kSeam = 4;  // L*: a step the eye sees on a smooth ridge
  for (int index : {image::SceneryWest, image::SceneryHills}) {
    const test::Sprite s = SpriteOf(Item(index));
    ASSERT_GT(s.Width, 0);
    int seams = 0;
    int columns = 0;
    double worst = -100;
    for (const test::ColumnSpan& c : test::ColumnSpans(s, 0, 0, s.Width, s.Height)) {
      if (c.Bottom - c.Top < 8) continue;
      const double edge = (test::Lightness(s.Rgb[size_t(c.Top * s.Width + c.X)]) +
                           test::Lightness(s.Rgb[size_t((c.Top + 1) * s.Width + c.X)])) /
                          2;
      double body = 0;
      for (int y = c.Top + 3; y <= c.Top + 6; ++y) {
        body += test::Lightness(s.Rgb[size_t(y * s.Width + c.X)]) / 4;
      }
      worst = std::max(worst, edge - body);
      seams += static_cast<int>(edge - body > kSeam);
      ++columns;
    }
    std::printf(
        "%s: %d of %d columns with an edge over L* %.0f lighter than below, the most %.1f\n",
        ItemName(index).c_str(), seams, columns, kSeam, worst);
    EXPECT_LE(seams, columns / 100) << "item " << index;
  }
}

TEST_F(GeneratedArt, CloudsHaveRaggedBasesShapesOfTheirOwnAndNeutralUndersides) {
  constexpr int kGrid = 40;  // both clouds scaled to one grid to compare their shapes
  std::vector<std::vector<bool>> shapes;
  for (int index : {image::CloudOdd, image::CloudEven}) {
    SCOPED_TRACE("item " + std::to_string(index));
    const test::Sprite s = SpriteOf(Item(index));
    ASSERT_GT(s.Width, 0);
    const std::vector<test::ColumnSpan> spans = test::ColumnSpans(s, 0, 0, s.Width, s.Height);
    ASSERT_FALSE(spans.empty());
    // No shelf: no row holds the lowest pixel of more than a fifth of the columns.
    std::vector<int> endings(size_t(s.Height), 0);
    for (const test::ColumnSpan& c : spans) ++endings[size_t(c.Bottom)];
    const int most = *std::max_element(endings.begin(), endings.end());
    const double share = double(most) / double(spans.size());
    // The underside: the lowest three pixels of every column.
    std::vector<uint32_t> underside;
    for (const test::ColumnSpan& c : spans) {
      for (int y = std::max(c.Top, c.Bottom - 2); y <= c.Bottom; ++y) {
        underside.push_back(s.Rgb[size_t(y * s.Width + c.X)]);
      }
    }
    const uint32_t under = test::MeanColour(underside);
    std::printf(
        "%s: at most %.0f%% of the columns end on one row; underside #%06X, saturation %.3f\n",
        ItemName(index).c_str(), 100 * share, under, test::Saturation(under));
    EXPECT_LE(share, 0.2);
    EXPECT_LE(test::Saturation(under), 0.08);
    std::vector<bool> shape(size_t(kGrid * kGrid));
    for (int gy = 0; gy < kGrid; ++gy) {
      for (int gx = 0; gx < kGrid; ++gx) {
        shape[size_t(gy * kGrid + gx)] =
            s.Drawn((2 * gx + 1) * s.Width / (2 * kGrid), (2 * gy + 1) * s.Height / (2 * kGrid));
      }
    }
    shapes.push_back(shape);
  }
  // The two pictures as shapes: how much of the area either covers both cover.
  int both = 0;
  int either = 0;
  for (size_t i = 0; i < shapes[0].size(); ++i) {
    both += static_cast<int>(shapes[0][i] && shapes[1][i]);
    either += static_cast<int>(shapes[0][i] || shapes[1][i]);
  }
  const double overlap = either != 0 ? double(both) / either : 1;
  std::printf("clouds: their shapes, scaled to one size, overlap by %.0f%%\n", 100 * overlap);
  EXPECT_LE(overlap, 0.5);
}

TEST_F(GeneratedArt, SmokeIsSoftAndPaleRoundADarkCoreAndShowsOverSkyAndCloud) {
  const test::Sprite puff = SpriteOf(Item(image::SmokePuff));
  ASSERT_GT(puff.Width, 0);
  const std::vector<uint32_t> colours = test::CellColours(puff, 0, 0, puff.Width, puff.Height);
  ASSERT_FALSE(colours.empty());
  const double luminance = test::Median(test::CellLuminances(puff, 0, 0, puff.Width, puff.Height));
  const double rim =
      test::Median(test::SilhouetteLuminances(puff, 0, 0, puff.Width, puff.Height, 2));
  const double core =
      test::Median(test::InteriorLuminances(puff, 0, 0, puff.Width, puff.Height, 3));
  const double filled = double(colours.size()) / (puff.Width * puff.Height);
  // What the puffs pass in front of: the sky rows the falling craft crosses, and the clouds.
  struct Backdrop {
    std::string Name;
    uint32_t Colour;
  };
  std::vector<Backdrop> behind;
  for (int sky : {image::Sky, image::AltSky}) {
    const test::Sprite s = SpriteOf(Item(sky));
    for (int y = 10; y <= 240; ++y) {
      behind.push_back(
          {(sky == image::Sky ? "sky row " : "dusk row ") + std::to_string(y), RowColour(s, y)});
    }
  }
  for (int cloud : {image::CloudOdd, image::CloudEven}) {
    const test::Sprite s = SpriteOf(Item(cloud));
    behind.push_back(
        {ItemName(cloud), test::MeanColour(test::CellColours(s, 0, 0, s.Width, s.Height))});
  }
  std::pair<double, const Backdrop*> nearest{1e9, nullptr};
  for (const Backdrop& b : behind) {
    std::vector<double> differences;
    differences.reserve(colours.size());
    for (uint32_t c : colours) differences.push_back(test::DeltaE(c, b.Colour));
    nearest = std::min(nearest, {test::Median(differences), &b});
  }
  std::printf(
      "smoke: luminance %.3f (rim %.3f, core %.3f), %.0f%% of the picture; median colour "
      "difference %.1f from the nearest backdrop (%s)\n",
      luminance, rim, core, 100 * filled, nearest.first, nearest.second->Name.c_str());
  EXPECT_GE(luminance, 0.35);  // pale, not a stone
  EXPECT_GE(rim, 1.5 * core);  // with a darker core
  EXPECT_LE(filled, 0.55);     // a ragged clump, not a disc
  EXPECT_GE(nearest.first, 15.0) << nearest.second->Name;
}

TEST_F(GeneratedArt, DigitsReadOverTheSkyAndTheCloud) {
  // The digits stand at rows 10..33 of the screen, where the higher cloud (drawn at y 15) passes
  // behind them: their fill must stand out from both skies there and from that cloud.
  constexpr int kTop = 10;
  constexpr int kBottom = 33;
  constexpr int kCloudY = 15;
  const ImageListItem& item = Item(image::Digits);
  const test::Sprite digits = SpriteOf(item);
  ASSERT_GT(digits.Width, 0);
  std::vector<double> fill;
  for (int d = 0; d < 10; ++d) {
    for (double l : test::InteriorLuminances(digits, d * item.PatternWidth, 0, item.PatternWidth,
                                             item.PatternHeight, 3)) {
      fill.push_back(l);
    }
  }
  const double ink = test::Median(fill);
  const test::Sprite cloud = SpriteOf(Item(image::CloudOdd));
  const double cloudLuminance =
      test::Median(test::CellLuminances(cloud, 0, 0, cloud.Width, kBottom - kCloudY + 1));
  double sky = 1e9;
  for (int index : {image::Sky, image::AltSky}) {
    const test::Sprite s = SpriteOf(Item(index));
    for (int y = kTop; y <= kBottom; ++y) {
      sky = std::min(sky, test::ContrastRatio(ink, test::RelativeLuminance(RowColour(s, y))));
    }
  }
  const double overCloud = test::ContrastRatio(ink, cloudLuminance);
  std::printf(
      "digits: fill %.3f, %.2f:1 against the cloud (%.3f), at least %.2f:1 against the skies\n",
      ink, overCloud, cloudLuminance, sky);
  EXPECT_GE(overCloud, 3.0);
  EXPECT_GE(sky, 3.0);
}

// The near oak, the largest crown on the screen, must not look busier or flatter than the other
// trees of the world: its texture varies within a fifth of theirs (the middle of them).
TEST_F(GeneratedArt, OakTextureIsLikeTheOtherTrees) {
  struct Crown {
    const char* Name;
    int Index, X, Y, W, H;
  };
  // Areas inside each crown, clear of trunks.
  const Crown oak{"oak", image::NearScenery, 40, 260, 150, 150};
  const Crown others[] = {{"birch", image::NearScenery, 1150, 250, 40, 160},
                          {"poplars", image::SceneryEast, 40, 220, 130, 90},
                          {"farm tree", image::SceneryFarEast, 215, 335, 40, 35}};
  auto variation = [&](const Crown& c) {
    return test::LocalVariation(SpriteOf(Item(c.Index)), c.X, c.Y, c.W, c.H);
  };
  std::vector<double> theirs;
  for (const Crown& c : others) {
    theirs.push_back(variation(c));
    std::printf("%s: texture variation %.2f\n", c.Name, theirs.back());
    EXPECT_GT(theirs.back(), 1.0) << c.Name << ": the area must lie on leaves";
  }
  const double middle = test::Median(theirs);
  const double ours = variation(oak);
  std::printf("oak: texture variation %.2f, %.0f%% of the other trees' middle %.2f\n", ours,
              100 * ours / middle, middle);
  EXPECT_NEAR(ours / middle, 1.0, 0.2);
}

TEST_F(GeneratedArt, NearSceneryLeavesTheFarmClear) {
  // With the view at the east end (ScrollX -800) the near scenery, sliding at 3/2, shows its x
  // 1750..2000 over the farm, whose buildings stand on row 412 of the screen: nothing of it may
  // rise over them there.
  constexpr int kFrom = 1750;
  constexpr int kGround = 412;
  const test::Sprite near = SpriteOf(Item(image::NearScenery));
  ASSERT_EQ(near.Width, 2000);
  int highest = near.Height;
  for (const test::ColumnSpan& c :
       test::ColumnSpans(near, kFrom, 0, near.Width - kFrom, near.Height)) {
    highest = std::min(highest, c.Top);
  }
  std::printf("near scenery east of x %d: highest drawn row %d\n", kFrom, highest);
  EXPECT_GT(highest, kGround);
}

TEST_F(GeneratedArt, HelpPanelTextHasEvenMargins) {
  // The text between the two gold rules (rows 40..165), inside the border and its gold line.
  constexpr int kInside = 8;
  const test::Sprite panel = SpriteOf(Item(image::HelpPanel));
  ASSERT_EQ(panel.Width, 292);
  int first = panel.Width;
  int last = -1;
  for (int y = 40; y <= 165; ++y) {
    for (int x = kInside; x < panel.Width - kInside; ++x) {
      if (test::RelativeLuminance(panel.Rgb[size_t(y * panel.Width + x)]) >= 0.3) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  ASSERT_GE(last, first);
  const int left = first;
  const int right = panel.Width - 1 - last;
  std::printf("help panel: text %d px from the left edge, %d px from the right\n", left, right);
  EXPECT_LE(std::abs(left - right), 2);
  EXPECT_GE(std::min(left, right), 14);
}

TEST(SplashPicture, IsA300By200Picture) {
  const SurfacePtr s = Decode565(SplashPicturePng());
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(s->w, 300);
  EXPECT_EQ(s->h, 200);
}

// The window's icon is the desktop icon of its size as the package installs it, byte for byte,
// and large enough for a window switcher.
TEST(WindowIcon, IsTheInstalledIconOfItsSize) {
  const auto png = WindowIconPng();
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), int(png.size()));
  const SurfacePtr s(IMG_Load_RW(rw, 1), SDL_FreeSurface);
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(s->w, s->h);
  EXPECT_GE(s->w, 32);
  const std::string installed =
      test::ReadFile(std::string(CIRROLUX_ICON_DIR) + "/icon-" + std::to_string(s->w) + ".png");
  EXPECT_TRUE(installed == std::string(png.begin(), png.end()))
      << "the window's icon of " << s->w << " px is not icon-" << s->w << ".png";
}

}  // namespace
}  // namespace cirrolux
