// The pause, game-over and help panels: dark lettering of one family on a light plate with the
// same corner radius and border everywhere.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/overlays.h"
#include "tools/art/palette.h"
#include "tools/art/shapes.h"

namespace cirrolux::art {

namespace {

// The plate's outer corner radius and border width in pixels. PaintPlate insets its path by half
// the border, so the stroked border's outer edge lies on the plate's bounds.
constexpr double kRadius = 10;
constexpr double kBorder = 3;

// Starts a new path first, so the glyph outlines from TextPath are filled alone and not together
// with a path left over from an earlier call.
void Text(cairo_t* cr, const std::string& text, double x, double y, Align align, Rgb colour) {
  cairo_new_path(cr);
  TextPath(cr, text, x, y, align);
  SetColour(cr, colour);
  cairo_fill(cr);
}

// The half-pixel offset puts the 1-pixel gold line on a single pixel row instead of smearing it
// across two rows at half strength.
void Rule(cairo_t* cr, double x0, double x1, double y) {
  cairo_move_to(cr, x0, y + 0.5);
  cairo_line_to(cr, x1, y + 0.5);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

void PaintPlate(cairo_t* cr, double x, double y, double width, double height) {
  RoundedRect(cr, x + kBorder / 2, y + kBorder / 2, width - kBorder, height - kBorder,
              kRadius - kBorder / 2);
  SetLinear(cr, 0, y, kPlate, 0, y + height, kPlateShade);
  // Filling with preserve keeps the rounded outline, so the ink border is stroked along exactly
  // the edge of the gradient fill.
  cairo_fill_preserve(cr);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, kBorder);
  cairo_stroke(cr);
  RoundedRect(cr, x + 5.5, y + 5.5, width - 11, height - 11, kRadius - 5);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void PaintPausePanel(cairo_t* cr, const Fonts& fonts, double width, double height) {
  PaintPlate(cr, 0, 0, width, height);
  fonts.UseBold(cr, 21);
  Text(cr, "PAUSED", width / 2, 31, Align::Centre, kInk);
  fonts.UseRegular(cr, 12);
  Text(cr, "Pause key: play on", width / 2, 50, Align::Centre, kText);
}

void PaintGameOverPanel(cairo_t* cr, const Fonts& fonts, double width, double height) {
  PaintPlate(cr, 0, 0, width, height);
  fonts.UseBold(cr, 30);
  Text(cr, "GAME OVER", width / 2, 50, Align::Centre, kAccent);
  fonts.UseBold(cr, 16);
  Text(cr, "Time is up!", width / 2, 80, Align::Centre, kInk);
  fonts.UseRegular(cr, 13);
  Text(cr, "Your score stands at the top left.", width / 2, 102, Align::Centre, kText);
  Rule(cr, 40, width - 40, 118);
  fonts.UseBold(cr, 14);
  Text(cr, "Press any key for a new game", width / 2, 145, Align::Centre, kInk);
  fonts.UseRegular(cr, 13);
  Text(cr, "Esc quits the game", width / 2, 169, Align::Centre, kText);
}

void PaintHelpPanel(cairo_t* cr, const Fonts& fonts, double width, double height) {
  PaintPlate(cr, 0, 0, width, height);
  fonts.UseBold(cr, 20);
  Text(cr, "HELP", width / 2, 29, Align::Centre, kInk);
  Rule(cr, 40, width - 40, 37);
  struct Row {
    const char* Keys;
    const char* Action;
  };
  static constexpr Row kRows[] = {
      {"Left button", "shoot"},
      {"Right button", "reload"},
      {"Right button held", "drag to scroll"},
      {"Screen edges", "scroll"},
      {"F1 \xC2\xB7 F2 \xC2\xB7 F4", "help \xC2\xB7 sky \xC2\xB7 new game"},
      {"F11 \xC2\xB7 Pause", "screenshot \xC2\xB7 pause"},
      {"Alt+Enter", "full screen / window"},
      {"Esc", "quit"},
  };
  // The two columns as one block centred on the plate, so that the margins left and right are
  // the same.
  constexpr double kGap = 10;
  // Each column is measured in the face it is drawn in: keys in bold, actions in regular. So the
  // font is switched on every row here and again in the drawing loop.
  double keysWidth = 0;
  double actionsWidth = 0;
  for (const Row& row : kRows) {
    fonts.UseBold(cr, 12);
    keysWidth = std::max(keysWidth, TextWidth(cr, row.Keys));
    fonts.UseRegular(cr, 12);
    actionsWidth = std::max(actionsWidth, TextWidth(cr, row.Action));
  }
  // The split is the midpoint of the gap. For width 300, keys 110 and actions 120, the block is
  // 240 wide, and the left margin is 30. That gives split = 30 + 110 + 5 = 145. The keys end at
  // 140, the actions start at 150 and end at 270, which leaves 30 on the right as well.
  const double split = (width - keysWidth - kGap - actionsWidth) / 2 + keysWidth + kGap / 2;
  double y = 56;
  for (const Row& row : kRows) {
    fonts.UseBold(cr, 12);
    Text(cr, row.Keys, split - kGap / 2, y, Align::Right, kInk);
    fonts.UseRegular(cr, 12);
    Text(cr, row.Action, split + kGap / 2, y, Align::Left, kText);
    // Eight rows, 15 apart from 56, put the last baseline at 161, above the rule at 169.
    y += 15;
  }
  Rule(cr, 40, width - 40, 169);
  fonts.UseRegular(cr, 12);
  Text(cr, "Click or press a key to play on", width / 2, height - 15, Align::Centre, kAccent);
}

}  // namespace cirrolux::art
