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
#include "tests/assets_art/luminance.h"
#include "tests/support/process.h"
#include "ui/splash_picture.h"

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
  const test::TempFolder first, second;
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
    const int cw = e.CellWidth ? e.CellWidth : s->w, ch = e.CellHeight ? e.CellHeight : s->h;
    EXPECT_EQ((s->w / cw) * (s->h / ch), e.Patterns);
  }
}

TEST_F(GeneratedArt, LayoutSizesLeaveNoGaps) {
  auto size = [&](int index) {
    const SurfacePtr s = Decode565(Item(index).Png);
    return std::pair<int, int>(s ? s->w : 0, s ? s->h : 0);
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

// The targets fly with their pictures' tops at y 0 to 115, through the band of the clouds and
// the score: each bird must stand out from every row of either sky tile there and, along its
// outline, from the clouds it crosses. Luminances are medians over all eight frames.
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
    std::vector<double> body, outline;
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
    const double bodyLuminance = test::Median(body), outlineLuminance = test::Median(outline);
    const auto [againstSky, sky] = worst(bodyLuminance, skyRows);
    const auto [againstCloud, cloud] = worst(outlineLuminance, clouds);
    const char* name = bird == image::NearTarget ? "near bird" : "far bird";
    std::printf(
        "%s: luminance %.3f, %.2f:1 against the %s (%.3f); outline %.3f, %.2f:1 against "
        "the %s (%.3f)\n",
        name, bodyLuminance, againstSky, sky->Name, sky->Luminance, outlineLuminance, againstCloud,
        cloud->Name, cloud->Luminance);
    EXPECT_GE(againstSky, 3.0) << name;
    EXPECT_GE(againstCloud, 5.0) << name;
  }
}

TEST(SplashPicture, IsA300By200Picture) {
  const SurfacePtr s = Decode565(SplashPicturePng());
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(s->w, 300);
  EXPECT_EQ(s->h, 200);
}

}  // namespace
}  // namespace cirrolux
