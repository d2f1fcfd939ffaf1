/*
 * Loads the regular and bold DejaVu faces from a folder through one FreeType library and hands
 * them to Cairo, which sets them on drawing contexts with fixed rendering options. The text
 * helpers measure and lay out lettering on whatever face is set. Teardown order matters: the Cairo
 * faces go first, then Cairo's caches are emptied, and only then is the library freed.
 */
#include "tools/art/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace cirrolux::art {

namespace {

// Only this key's address matters: it marks the slot that ties the FreeType face's lifetime to the
// Cairo face.
const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_font_face_t* LoadFace(FT_Library library, const std::string& path) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    throw std::runtime_error("cannot load the font " + path);
  }
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // The FreeType face must live as long as Cairo's face: Cairo releases it through this hook.
  if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
    // The release hook was not attached, so destroying the Cairo face leaves the FreeType face
    // open; it is freed by hand.
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    throw std::runtime_error("cannot use the font " + path);
  }
  return cairoFace;
}

}  // namespace

Fonts::Fonts(const std::string& folder) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
  library_ = library;
  try {
    regular_ = LoadFace(library, folder + "/DejaVuSans.ttf");
    bold_ = LoadFace(library, folder + "/DejaVuSans-Bold.ttf");
  } catch (...) {
    // If the bold face fails, the regular one is already loaded and must be released; if the
    // regular face fails, it is still null.
    if (regular_ != nullptr) cairo_font_face_destroy(regular_);
    cairo_debug_reset_static_data();
    FT_Done_FreeType(library);
    throw;
  }
}

Fonts::~Fonts() {
  cairo_font_face_destroy(regular_);
  cairo_font_face_destroy(bold_);
  // Cairo keeps fonts in caches; empty them so the faces are released before the library goes.
  cairo_debug_reset_static_data();
  FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Fonts::Use(cairo_t* cr, cairo_font_face_t* face, double size) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  // Cairo copies the options into cr, so they can be destroyed at once.
  cairo_font_options_destroy(options);
}

void Fonts::UseRegular(cairo_t* cr, double size) const { Use(cr, regular_, size); }
void Fonts::UseBold(cairo_t* cr, double size) const { Use(cr, bold_, size); }

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // The advance, not the ink extent, so spaces and side bearings count toward alignment.
  return extents.x_advance;
}

void TextPath(cairo_t* cr, const std::string& text, double x, double y, Align align) {
  const double width = TextWidth(cr, text);
  // For example, a 20-unit-wide text centred at x = 100 starts at x = 90.
  if (align == Align::Centre) x -= width / 2;
  if (align == Align::Right) x -= width;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
}

}  // namespace cirrolux::art
