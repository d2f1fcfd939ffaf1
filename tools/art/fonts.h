#pragma once
// The one typeface family of the game's lettering, loaded from its font files through FreeType so
// that the result does not depend on which fonts the system's font configuration would choose.
#include <cairo.h>

#include <string>

namespace cirrolux::art {

class Fonts {
 public:
  // folder holds DejaVuSans.ttf and DejaVuSans-Bold.ttf. Raises std::runtime_error if either
  // cannot be loaded.
  explicit Fonts(const std::string& folder);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Sets the face and size on cr, with fixed rendering options (grey anti-aliasing, no hinting).
  void UseRegular(cairo_t* cr, double size) const;
  void UseBold(cairo_t* cr, double size) const;

 private:
  static void Use(cairo_t* cr, cairo_font_face_t* face, double size);
  void* library_ = nullptr;  // FT_Library
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
};

// Lettering helpers: the advance width of a text, and a text path with its left end, centre or
// right end at x on the baseline y.
double TextWidth(cairo_t* cr, const std::string& text);
enum class Align { Left, Centre, Right };
void TextPath(cairo_t* cr, const std::string& text, double x, double y, Align align);

}  // namespace cirrolux::art
