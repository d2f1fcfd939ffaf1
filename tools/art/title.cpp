// The title scroller, the game's name in big letters and outlined captions.
#include <string>

#include "tools/art/overlays.h"
#include "tools/art/palette.h"

namespace cirrolux::art {

// Paints the how-to-play screen over a black fill of the whole area, each line centred at width /
// 2 and 22 apart, starting at y = 176. Trace: the first heading adds 6, so it is drawn at 182, and
// the body line after it at 204.
void PaintScroller(cairo_t* cr, const Fonts& fonts, double width, double height) {
  cairo_rectangle(cr, 0, 0, width, height);
  SetColour(cr, Rgb{0, 0, 0});
  cairo_fill(cr);
  enum Kind { Heading, Body, Gap, Call };
  struct Line {
    Kind Style;
    const char* Text;
  };
  static constexpr Line kLines[] = {
      {Heading, "HOW TO PLAY"},
      {Body, "Birds fly over the countryside."},
      {Body, "Aim with the mouse, shoot with the left button."},
      {Body, "Far birds score 2, near birds 1, the airship 4."},
      {Body, "Six shells: the right button reloads."},
      {Body, "Hold it and move the mouse to look around,"},
      {Body, "or touch the left or right edge of the screen."},
      {Body, "Score all you can before the time runs out!"},
      {Gap, ""},
      {Heading, "KEYS"},
      {Body, "F1 help    F2 sky    F4 new game"},
      {Body, "F11 screenshot    Pause    Esc quit"},
      {Body, "Alt+Enter full screen or window"},
      {Gap, ""},
      {Heading, "CREDITS"},
      {Body, "Cirrolux \xE2\x80\x94 a sky shooting gallery"},
      {Body, "by the Cirrolux team"},
      {Body, "Original art, sound and music made by code"},
      {Gap, ""},
      {Call, "Click or press a key to start!"},
  };
  double y = 176;
  for (const Line& line : kLines) {
    switch (line.Style) {
      case Heading:
        y += 6;
        fonts.UseBold(cr, 17);
        SetColour(cr, kGold);
        break;
      case Body:
        fonts.UseRegular(cr, 14);
        SetColour(cr, Hex(0xE9EEF4));
        break;
      // A gap draws nothing and skips the 22 step, so it moves y down by 10 only.
      case Gap: y += 10; continue;
      case Call:
        fonts.UseBold(cr, 16);
        SetColour(cr, Hex(0x9FD86A));
        break;
    }
    cairo_new_path(cr);
    TextPath(cr, line.Text, width / 2, y, Align::Centre);
    cairo_fill(cr);
    y += 22;
  }
}

// The stroke keeps its path so the white fill can follow. Drawn last, the fill covers the inner
// half of the ink stroke, which leaves a rim half the `outline` width outside the letters.
void PaintCaption(cairo_t* cr, const std::string& text, double x, double y, Align align,
                  double outline) {
  cairo_new_path(cr);
  TextPath(cr, text, x, y, align);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
}

// Draws the name three times: a shadow at 45% ink offset by 5% and 6% of `size`, then the inked
// letters filled with a gradient from white at 0.72 × size above y to gold at y, then a highlight.
void PaintLogo(cairo_t* cr, const Fonts& fonts, double x, double y, double size) {
  fonts.UseBold(cr, size);
  const std::string name = "Cirrolux";
  // Shadow cast to the lower right by the sun in the upper left.
  cairo_new_path(cr);
  TextPath(cr, name, x + size * 0.05, y + size * 0.06, Align::Centre);
  SetColour(cr, kInk, 0.45);
  cairo_set_line_width(cr, size * 0.09);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_new_path(cr);
  TextPath(cr, name, x, y, Align::Centre);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, size * 0.09);
  cairo_stroke_preserve(cr);
  SetLinear(cr, 0, y - size * 0.72, Hex(0xFFFFFF), 0, y, Hex(0xFFC94A));
  cairo_fill_preserve(cr);
  // Sunlit upper edge of the letters.
  cairo_save(cr);
  // The clip is the letter path kept by fill_preserve, so the highlight lands only inside the
  // letters. The shifted letters plus a large rectangle, filled even-odd, paint all of the
  // rectangle except the shifted letters. Inside the clip, that leaves strips along the letters'
  // upper-left edges.
  cairo_clip(cr);
  cairo_new_path(cr);
  TextPath(cr, name, x + size * 0.02, y + size * 0.03, Align::Centre);
  cairo_rectangle(cr, x - 2000, y - 2000, 4000, 4000);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColour(cr, Hex(0xFFFFFF), 0.9);
  cairo_fill(cr);
  // Restoring drops the clip and puts back the fill rule that was set before the even-odd fill.
  cairo_restore(cr);
}

}  // namespace cirrolux::art
