#pragma once
// Everything fixed to the screen: the cursor, the digits, the shell of the magazine, the panels,
// the title picture with its scroller, and the splash picture.
#include <cairo.h>

#include <string>

#include "tools/art/fonts.h"

namespace cirrolux::art {

// The crosshair's marks as the current path: a ring round (x, y) and four ticks from `from` to
// `to` away from it, to the right, left, below and above.
void CrosshairPath(cairo_t* cr, double x, double y, double ring, double from, double to);
// 32 x 32 crosshair whose centre is pixel (16, 16).
void PaintCursor(cairo_t* cr);
// Ten 18 x 24 cells side by side, cell d showing the digit d.
inline constexpr int kDigitWidth = 18;
inline constexpr int kDigitHeight = 24;
void PaintDigits(cairo_t* cr, const Fonts& fonts);
// One shotgun shell standing upright in a 16 x 40 picture.
void PaintShell(cairo_t* cr);
// A small spare feather (16 x 16): the picture that keeps the later indices in place.
void PaintFeather(cairo_t* cr);

// The panels share one plate: corner radius, border and colours.
void PaintPausePanel(cairo_t* cr, const Fonts& fonts, double width, double height);
void PaintGameOverPanel(cairo_t* cr, const Fonts& fonts, double width, double height);
void PaintHelpPanel(cairo_t* cr, const Fonts& fonts, double width, double height);
void PaintPlate(cairo_t* cr, double x, double y, double width, double height);

// The title scroller: light lines on black (how to play, then the credits), 428 x 604.
void PaintScroller(cairo_t* cr, const Fonts& fonts, double width, double height);

// White lettering with a dark outline of the given width, readable over the scene (set the font
// first).
void PaintCaption(cairo_t* cr, const std::string& text, double x, double y, Align align,
                  double outline);

// The game's name in big outlined letters, centred on x with its baseline at y.
void PaintLogo(cairo_t* cr, const Fonts& fonts, double x, double y, double size);

}  // namespace cirrolux::art
