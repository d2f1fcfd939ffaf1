#include "tools/art/items.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "platform/catalogue.h"
#include "tools/art/compose.h"
#include "tools/art/finish.h"
#include "tools/art/flyers.h"
#include "tools/art/landscape.h"
#include "tools/art/overlays.h"
#include "tools/art/palette.h"
#include "tools/art/scene.h"
#include "tools/art/shapes.h"

namespace cirrolux::art {

namespace {

// Pattern cells of the birds: the body lies in the hit box (far x 20..70, y 10..40; near x 20..115,
// y 20..60) and the wings beat above and below it.
constexpr int kFarCellW = 90, kFarCellH = 50;
constexpr int kNearCellW = 135, kNearCellH = 80;
constexpr int kFrames = 8;

// Soft things keep more of their fringe; hard-edged ones cut at half cover.
constexpr double kSoftEdge = 0.3;
constexpr double kHardEdge = 0.5;

struct Placed {
  const Picture* Item;
  int X, Y;  // screen position, with the view at the left end of the world
};

// What the player usually sees behind a picture placed at (x, y): the sky and the given layers.
// Partly covered edge pixels are blended over it.
Picture Behind(int width, int height, int x, int y, std::initializer_list<Placed> layers,
               Rgb (*sky)(double) = MorningSky) {
  Picture p = RowBackdrop(width, height, y, sky);
  for (const Placed& l : layers) DrawPattern(p, *l.Item, 0, l.X - x, l.Y - y);
  return p;
}

template <typename Painter>
Picture Make(int index, int width, int height, const Picture& backdrop, double threshold,
             Painter paint) {
  Canvas canvas(width, height);
  paint(canvas.Cr(), canvas);
  return Finish(canvas, backdrop, threshold, ItemName(index));
}

Picture MakeSky(Rgb (*colour)(double)) {
  Picture p(100, 600, 0);
  for (int y = 0; y < p.Height; ++y) {
    for (int x = 0; x < p.Width; ++x) p.At(x, y) = Quantise(colour(y + 0.5), x, y);
  }
  p.Transparent = false;  // the tile covers the whole screen row
  p.Key = 0;              // unused; 0 as list tools write a picture without a transparent colour
  return p;
}

Picture MakeBirds(int index, int cellW, int cellH, double left, double top, double scale) {
  const Picture backdrop = Behind(cellW * kFrames, cellH, 0, 20, {});
  Picture p = Make(index, cellW * kFrames, cellH, backdrop, kHardEdge, [&](cairo_t* cr, Canvas&) {
    for (int f = 0; f < kFrames; ++f) {
      cairo_save(cr);
      cairo_rectangle(cr, f * cellW, 0, cellW, cellH);
      cairo_clip(cr);
      cairo_translate(cr, f * cellW + left, top);
      cairo_scale(cr, scale, scale);
      PaintBird(cr, double(f) / kFrames, scale);
      cairo_restore(cr);
    }
  });
  p.PatternWidth = cellW;
  p.PatternHeight = cellH;
  return p;
}

Picture MakeTitle(const std::vector<Picture>& items, const Fonts& fonts) {
  // Behind the lettering: the play field at the left end of the world, clouds kept clear of the
  // sun.
  SceneState state = DemoState(0);
  state.ShowFlyers = false;
  state.ShowHud = false;
  state.ShowLandmarks = false;  // the lettering stands in front: keep the land behind it calm
  state.CloudX = {290, 520, 610, 1200, 1300, 1400, 1500, 1500, 1500};
  const Picture field = DrawFrame(items, state);
  const Picture black(800, 600, 0);
  return Make(image::TitlePicture, 800, 600, black, kHardEdge, [&](cairo_t* cr, Canvas&) {
    cairo_surface_t* surface = SurfaceFromPicture(field);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(surface);
    // The low morning sun in the upper left.
    cairo_pattern_t* glow = cairo_pattern_create_radial(78, 72, 10, 78, 72, 150);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.88, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.25, 1, 0.95, 0.8, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.8, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, 78, 72, 27, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFFF8DE));
    cairo_fill(cr);

    PaintLogo(cr, fonts, 400, 205, 100);
    fonts.UseBold(cr, 22);
    PaintCaption(cr, "a sky shooting gallery", 400, 240, Align::Centre, 4);

    // The points board.
    PaintPlate(cr, 24, 262, 318, 302);
    fonts.UseBold(cr, 18);
    cairo_new_path(cr);
    TextPath(cr, "POINTS", 183, 290, Align::Centre);
    SetColour(cr, kInk);
    cairo_fill(cr);
    struct Entry {
      double Y;
      const char* Points;
      const char* What;
    };
    const Entry entries[] = {
        {340, "2", "far bird"}, {410, "1", "near bird"}, {480, "4", "airship"}};
    for (const Entry& e : entries) {
      fonts.UseBold(cr, 30);
      cairo_new_path(cr);
      TextPath(cr, e.Points, 236, e.Y + 8, Align::Centre);
      SetColour(cr, kAccent);
      cairo_fill(cr);
      fonts.UseRegular(cr, 13);
      cairo_new_path(cr);
      TextPath(cr, e.What, 290, e.Y + 4, Align::Centre);
      SetColour(cr, kText);
      cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 96, 320);
    cairo_scale(cr, 0.53, 0.53);
    PaintBird(cr, 0.125, 0.53);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 72, 392);
    cairo_scale(cr, 0.9, 0.9);
    PaintBird(cr, 0.625, 0.9);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 56, 458);
    cairo_scale(cr, 0.86, 0.86);
    PaintAirship(cr);
    cairo_restore(cr);
    // The call to start, as a button across the foot of the board: large white lettering on the
    // accent red.
    const char* const start = "Click or press a key to start";
    const double buttonX = 36;
    const double buttonY = 522;
    const double buttonW = 294;
    const double buttonH = 32;
    double size = 18;
    fonts.UseBold(cr, size);
    while (TextWidth(cr, start) > buttonW - 20) fonts.UseBold(cr, size -= 0.5);
    cairo_new_path(cr);
    RoundedRect(cr, buttonX, buttonY, buttonW, buttonH, buttonH / 2);
    SetLinear(cr, 0, buttonY, Mix(kAccent, kSunlight, 0.15), 0, buttonY + buttonH,
              Shade(kAccent, 0.85));
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    TextPath(cr, start, buttonX + buttonW / 2, buttonY + buttonH / 2 + size * 0.36, Align::Centre);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);

    // The frame of the scroller's window, then the window itself cut out.
    PaintPlate(cr, kScrollerX, kWindowTop - 14, kScrollerWidth, kWindowBottom - kWindowTop + 28);
    cairo_new_path(cr);
    RoundedRect(cr, kWindowLeft, kWindowTop, kWindowRight - kWindowLeft, kWindowBottom - kWindowTop,
                6);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  });
}

Picture MakeSplash(const std::vector<Picture>& items, const Fonts& fonts) {
  SceneState state = DemoState(0);
  state.ShowFlyers = false;
  state.ShowHud = false;
  const Picture field = DrawFrame(items, state);
  const Picture black(300, 200, 0);
  Picture p = Make(-1, 300, 200, black, 0, [&](cairo_t* cr, Canvas&) {
    cairo_save(cr);
    cairo_scale(cr, 0.5, 0.5);
    cairo_surface_t* surface = SurfaceFromPicture(field);
    cairo_set_source_surface(cr, surface, -120, -40);  // the sky above the village
    cairo_paint(cr);
    cairo_surface_destroy(surface);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 24, 18);
    cairo_scale(cr, 0.5, 0.5);
    PaintBird(cr, 0.0, 0.5);
    cairo_restore(cr);
    PaintLogo(cr, fonts, 150, 80, 50);
    fonts.UseBold(cr, 13);
    PaintCaption(cr, "a sky shooting gallery", 150, 101, Align::Centre, 3);
    fonts.UseRegular(cr, 11);
    PaintCaption(cr, "loading\xE2\x80\xA6", 290, 190, Align::Right, 3);
  });
  p.Transparent = false;
  return p;
}

}  // namespace

std::string ItemName(int index) {
  if (index < 0 || index >= image::Count) return "splash";
  return std::to_string(index) + " " + kImageUses[size_t(index)].Name;
}

Art MakeArt(const Fonts& fonts) {
  std::vector<Picture> items(image::Count);
  auto at = [&](int index) -> Picture& { return items[size_t(index)]; };

  at(image::Sky) = MakeSky(MorningSky);
  at(image::AltSky) = MakeSky(DuskSky);

  // The world's scenery, farthest first, each finished over what lies behind it.
  at(image::SceneryWest) =
      Make(image::SceneryWest, 1600, 400, Behind(1600, 400, 0, 0, {}, EitherSky), kHardEdge,
           [](cairo_t* cr, Canvas&) { PaintFarRange(cr, 1600, 400); });
  const Placed west{&at(image::SceneryWest), 0, 0};
  at(image::SceneryHills) =
      Make(image::SceneryHills, 800, 400, Behind(800, 400, 65, 0, {west}, EitherSky), kHardEdge,
           [](cairo_t* cr, Canvas&) { PaintWoodedRidge(cr, 800, 400); });
  const Placed hills{&at(image::SceneryHills), 65, 0};
  at(image::SceneryEast) =
      Make(image::SceneryEast, 251, 390, Behind(251, 390, 1349, 0, {west, hills}, EitherSky),
           kHardEdge, [](cairo_t* cr, Canvas&) { PaintPoplarRow(cr, 251, 390); });
  const Placed east{&at(image::SceneryEast), 1349, 0};
  at(image::SceneryMiddle) = Make(
      image::SceneryMiddle, 420, 410, Behind(420, 410, 300, -20, {west, hills, east}, EitherSky),
      kHardEdge, [](cairo_t* cr, Canvas&) { PaintVillage(cr, 420, 410); });
  const Placed village{&at(image::SceneryMiddle), 300, -20};
  at(image::SceneryEastHill) =
      Make(image::SceneryEastHill, 360, 410,
           Behind(360, 410, 1000, -20, {west, hills, east, village}, EitherSky), kHardEdge,
           [](cairo_t* cr, Canvas&) { PaintWindmillHill(cr, 360, 410); });
  const Placed windmill{&at(image::SceneryEastHill), 1000, -20};

  // Fields: two copies cover the world at each of three rows (y 340, 380, 440); the width follows
  // from the farthest the rows slide: the 380 row's copies stand 1150 px apart. The height lets
  // each row reach below the crest of the row in front and the lowest row past the screen's
  // bottom even when shaken 7 px up.
  at(image::GroundBand) = Make(image::GroundBand, 1200, 200,
                               Behind(1200, 200, -30, 340, {west, hills, east, village, windmill}),
                               kHardEdge, [](cairo_t*, Canvas& c) { PaintGroundBand(c); });
  const Picture& band = at(image::GroundBand);
  // The farm shows only with the view near the east end; behind it then lie the fields of the
  // 340 row and, sliding at 7/6, those of the 380 row (at ScrollX -700 their copy stands at 1084).
  at(image::SceneryFarEast) =
      Make(image::SceneryFarEast, 250, 500,
           Behind(250, 500, 1350, 0,
                  {west, hills, east, village, windmill, {&band, 800, 340}, {&band, 1084, 380}},
                  EitherSky),
           kHardEdge, [](cairo_t* cr, Canvas&) { PaintFarm(cr, 250, 500); });
  const Placed farm{&at(image::SceneryFarEast), 1350, 0};
  const std::initializer_list<Placed> fields = {west,
                                                hills,
                                                east,
                                                village,
                                                windmill,
                                                {&band, -30, 340},
                                                {&band, 800, 340},
                                                {&band, 50, 380},
                                                {&band, 1200, 380},
                                                farm,
                                                {&band, 0, 440},
                                                {&band, 800, 440}};
  at(image::NearScenery) =
      Make(image::NearScenery, 2000, 610, Behind(2000, 610, 0, 0, fields, EitherSky), kHardEdge,
           [](cairo_t* cr, Canvas&) { PaintNearScenery(cr, 2000, 610); });
  at(image::Bushes) =
      Make(image::Bushes, 250, 110,
           Behind(250, 110, 0, 500, {{&band, 0, 440}, {&at(image::NearScenery), 0, 0}}), kHardEdge,
           [](cairo_t* cr, Canvas&) { PaintBushes(cr, 250, 110); });

  // The sky's travellers.
  at(image::CloudOdd) =
      Make(image::CloudOdd, 160, 60, Behind(160, 60, 0, 15, {}, EitherSky), kSoftEdge,
           [](cairo_t*, Canvas& c) { PaintCloud(c, 0xC10D3, CloudShape::Bank, 0.08); });
  at(image::CloudEven) =
      Make(image::CloudEven, 200, 70, Behind(200, 70, 0, 40, {}, EitherSky), kSoftEdge,
           [](cairo_t*, Canvas& c) { PaintCloud(c, 0xC10D4, CloudShape::Heap, 0.0); });
  at(image::SmokePuff) = Make(image::SmokePuff, 20, 20, Behind(20, 20, 0, 45, {}), 0.4,
                              [](cairo_t*, Canvas& c) { PaintSmoke(c); });
  at(image::FarTarget) =
      MakeBirds(image::FarTarget, kFarCellW, kFarCellH, 20,
                10 + (30 - kBirdBodyHeight * 50 / kBirdBodyWidth) / 2, 50 / kBirdBodyWidth);
  at(image::NearTarget) = MakeBirds(image::NearTarget, kNearCellW, kNearCellH, 20, 20, 1.0);
  at(image::BonusCraft) = Make(image::BonusCraft, 145, 66, Behind(145, 66, 0, 20, {}), kHardEdge,
                               [](cairo_t* cr, Canvas&) { PaintAirship(cr); });

  // Fixed to the screen.
  at(image::Digits) = Make(image::Digits, 180, 24, Behind(180, 24, 0, 10, {}), kHardEdge,
                           [&](cairo_t* cr, Canvas&) { PaintDigits(cr, fonts); });
  at(image::Digits).PatternWidth = kDigitWidth;
  at(image::Digits).PatternHeight = kDigitHeight;
  at(image::Shell) =
      Make(image::Shell, 16, 40,
           Behind(16, 40, 762, 540, {{&band, 0, 440}, {&at(image::Bushes), 590, 500}}), kHardEdge,
           [](cairo_t* cr, Canvas&) { PaintShell(cr); });
  at(image::Cursor) = Make(image::Cursor, 32, 32, Behind(32, 32, 0, 240, {}), kHardEdge,
                           [](cairo_t* cr, Canvas&) { PaintCursor(cr); });
  at(image::Unused) = Make(image::Unused, 16, 16, Behind(16, 16, 0, 100, {}), kHardEdge,
                           [](cairo_t* cr, Canvas&) { PaintFeather(cr); });
  at(image::PausePanel) = Make(image::PausePanel, 138, 64, Behind(138, 64, 331, 268, {}), kHardEdge,
                               [&](cairo_t* cr, Canvas&) { PaintPausePanel(cr, fonts, 138, 64); });
  at(image::GameOverPanel) =
      Make(image::GameOverPanel, 292, 200, Behind(292, 200, 254, 200, {}), kHardEdge,
           [&](cairo_t* cr, Canvas&) { PaintGameOverPanel(cr, fonts, 292, 200); });
  at(image::HelpPanel) = Make(image::HelpPanel, 292, 200, Behind(292, 200, 254, 200, {}), kHardEdge,
                              [&](cairo_t* cr, Canvas&) { PaintHelpPanel(cr, fonts, 292, 200); });

  // The title and its scroller, black behind the lines as the cleared screen behind the window.
  const Picture black(kScrollerWidth, kScrollerHeight, 0);
  at(image::TitleScroller) = Make(
      image::TitleScroller, kScrollerWidth, kScrollerHeight, black, 0,
      [&](cairo_t* cr, Canvas&) { PaintScroller(cr, fonts, kScrollerWidth, kScrollerHeight); });
  at(image::TitlePicture) = MakeTitle(items, fonts);

  for (int i = 0; i < image::Count; ++i) {
    if (at(i).Width == 0) throw std::runtime_error(ItemName(i) + ": not made");
    CheckKey(at(i), ItemName(i));
    CheckAsTheGameDoes(at(i), i);
  }
  Art art;
  art.Splash = MakeSplash(items, fonts);
  art.Items = std::move(items);
  return art;
}

}  // namespace cirrolux::art
