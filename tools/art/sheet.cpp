/*
 * Writes images for checking the finished art: a contact sheet of every item plus the splash, and
 * PNG previews of game frames built with DrawFrame. The sheet is laid out first, which fixes its
 * height, then painted on a Canvas and read back pixel by pixel into a Picture for WritePng. Clear
 * pixels show as a grey checkerboard, pattern cells get blue borders, and the targets and bonus
 * craft get red hit boxes.
 */
#include "tools/art/sheet.h"

#include <algorithm>
#include <cstring>

#include "platform/catalogue.h"
#include "tools/art/palette.h"
#include "tools/art/scene.h"

namespace cirrolux::art {

namespace {

struct Box {
  int Left, Top, Right, Bottom;  // inclusive, from the cell's corner
};

// The hit boxes the game tests, relative to the picture's corner.
bool HitBox(int index, Box& box) {
  switch (index) {
    // Each box is drawn in every cell of the picture, measured from that cell's corner.
    case image::FarTarget: box = {20, 10, 70, 40}; return true;
    case image::NearTarget: box = {20, 20, 115, 60}; return true;
    case image::BonusCraft: box = {0, 10, 144, 65}; return true;
    default: return false;
  }
}

// The item's pixels with the transparent ones shown as a grey checkerboard.
Picture Visible(const Picture& item) {
  Picture out = item;
  for (int y = 0; y < item.Height; ++y) {
    for (int x = 0; x < item.Width; ++x) {
      if (IsClear(item, item.At(x, y)))
        out.At(x, y) = (x / 8 + y / 8) % 2 != 0 ? 0xD8D8D8 : 0xF4F4F4;
    }
  }
  return out;
}

}  // namespace

void WriteContactSheet(const Art& art, const Fonts& fonts, const std::string& path) {
  constexpr int kWidth = 1660;
  constexpr int kMargin = 16;
  constexpr int kLabel = 22;
  struct Slot {
    int Index;
    double Scale;
    int X, Y;
  };
  std::vector<Slot> slots;
  int x = kMargin;
  int y = kMargin;
  int rowHeight = 0;
  // The one slot past the last item stands for the splash.
  for (int i = 0; i <= image::Count; ++i) {
    const Picture& p = i < image::Count ? art.Items[size_t(i)] : art.Splash;
    // Anything wider than 1628 pixels, the sheet minus its margins, is shown at half size.
    const double scale = p.Width > kWidth - 2 * kMargin ? 0.5 : 1.0;
    const int w = int(p.Width * scale);
    const int h = int(p.Height * scale) + kLabel;
    // A slot that would cross the right margin starts a new row below the tallest slot of the
    // current one.
    if (x + w > kWidth - kMargin) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    slots.push_back({i, scale, x, y});
    // Slots are at least 150 pixels apart, so short pictures leave room for their labels.
    x += std::max(w, 150) + kMargin;
    rowHeight = std::max(rowHeight, h);
  }
  const int height = y + rowHeight + kMargin;
  Canvas canvas(kWidth, height);
  cairo_t* cr = canvas.Cr();
  SetColour(cr, Hex(0x30343A));
  cairo_paint(cr);
  for (const Slot& s : slots) {
    const bool isSplash = s.Index == image::Count;
    const Picture& p = isSplash ? art.Splash : art.Items[size_t(s.Index)];
    std::string label = isSplash ? std::string("splash") : ItemName(s.Index);
    label += "  " + std::to_string(p.Width) + "x" + std::to_string(p.Height);
    if (p.PatternCount() > 1) {
      label += "  cells " + std::to_string(p.CellWidth()) + "x" + std::to_string(p.CellHeight());
    }
    fonts.UseRegular(cr, 12);
    cairo_new_path(cr);
    TextPath(cr, label, s.X, s.Y + 14, Align::Left);
    SetColour(cr, Hex(0xF0F0F0));
    cairo_fill(cr);
    const Picture shown = Visible(p);
    cairo_surface_t* surface = SurfaceFromPicture(shown);
    cairo_save(cr);
    cairo_translate(cr, s.X, s.Y + kLabel);
    cairo_scale(cr, s.Scale, s.Scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    // Nearest filtering keeps pixels sharp, and at half size picks pixels rather than blending
    // them.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_destroy(surface);
    // Cell borders and hit boxes.
    cairo_set_line_width(cr, 1 / s.Scale);
    const int columns = p.Width / p.CellWidth();
    const int rows = p.Height / p.CellHeight();
    for (int c = 0; c < columns; ++c) {
      for (int r = 0; r < rows; ++r) {
        const double cx = c * p.CellWidth();
        const double cy = r * p.CellHeight();
        if (p.PatternCount() > 1) {
          cairo_rectangle(cr, cx + 0.5, cy + 0.5, p.CellWidth() - 1, p.CellHeight() - 1);
          SetColour(cr, Hex(0x2AA8D8));
          cairo_stroke(cr);
        }
        Box box;
        if (!isSplash && HitBox(s.Index, box)) {
          cairo_rectangle(cr, cx + box.Left + 0.5, cy + box.Top + 0.5, box.Right - box.Left,
                          box.Bottom - box.Top);
          SetColour(cr, Hex(0xFF2A2A));
          cairo_stroke(cr);
        }
      }
    }
    cairo_restore(cr);
  }
  Picture sheet(kWidth, height, 0);
  for (int yy = 0; yy < height; ++yy) {
    for (int xx = 0; xx < kWidth; ++xx) {
      double r;
      double g;
      double b;
      double a;
      // The background paint left every pixel opaque, so dropping alpha loses nothing.
      canvas.Read(xx, yy, r, g, b, a);
      sheet.At(xx, yy) = Pack(Rgb{r, g, b});
    }
  }
  WritePng(sheet, path);
}

void WritePreviews(const Art& art, const std::string& folder) {
  auto write = [&](const std::string& name, const SceneState& s) {
    WritePng(DrawFrame(art.Items, s), folder + "/" + name + ".png");
  };
  write("play-scroll-0", DemoState(0));
  write("play-scroll-400", DemoState(-400));
  write("play-scroll-800", DemoState(-800));
  SceneState shaken = DemoState(-800);
  // ShakeY 7 lifts clouds and scenery by 7 pixels while the sky, flyers, shells and digits stay
  // put.
  shaken.ShakeY = 7;
  write("play-scroll-800-recoil", shaken);
  shaken = DemoState(0);
  shaken.ShakeY = 7;
  write("play-scroll-0-recoil", shaken);
  SceneState dusk = DemoState(-400);
  dusk.AltSky = true;
  write("play-dusk-sky", dusk);
  SceneState smoke = DemoState(-200);
  smoke.BonusFalling = true;
  smoke.Bonus.Y += 60;
  smoke.Ammo = 0;
  write("play-airship-falling", smoke);
  SceneState paused = DemoState(0);
  paused.Paused = true;
  write("panel-pause", paused);
  SceneState over = DemoState(-400);
  over.GameOver = true;
  over.TimeLeft = 0;
  write("panel-game-over", over);
  SceneState help = DemoState(-800);
  help.Help = true;
  write("panel-help", help);
  // The title scroller lands at y 383, 183 and -43 for these offsets.
  for (int offset : {40, 240, 466}) {
    SceneState title = DemoState(0);
    title.Intro = true;
    title.TitleOffset = offset;
    // The intro draws only targets 0 and 4 as far and 3 and 5 as near, without scroll, so only
    // those are set.
    title.Targets[0] = {150, 10, 1};
    title.Targets[4] = {560, 0, 5};
    title.Targets[3] = {330, 30, 3};
    title.Targets[5] = {640, 45, 7};
    write("title-offset-" + std::to_string(offset), title);
  }
  WritePng(art.Splash, folder + "/splash.png");
}

}  // namespace cirrolux::art
