// The nearest things: scattered trees, fences and a hay bale sliding fast in front of the fields,
// and the hedge along the bottom of the screen. Near means dark and saturated: their colours are
// pushed away from the haze.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "tools/art/landscape.h"
#include "tools/art/palette.h"
#include "tools/art/scatter.h"
#include "tools/art/shapes.h"

namespace cirrolux::art {

namespace {

constexpr double kNear = -0.18;  // beyond the plain colours: darker, more saturated
constexpr double kNearest = -0.3;

// A big near oak: a trunk with branches under a crown of leafy lobes, each lobe lit from the upper
// left, with gaps between them where the branches show.
void PaintOak(cairo_t* cr, double x, double ground, double height, double width, uint64_t seed) {
  Scatter scatter(seed);
  const Rgb bark = Hazed(kBark, kNear);
  const double crownTop = ground - height;
  const double crownBottom = ground - height * 0.36;
  const double cy = (crownTop + crownBottom) / 2;
  const double rx = width / 2;
  const double ry = (crownBottom - crownTop) / 2;
  // Trunk and the limbs that carry the lobes.
  cairo_move_to(cr, x - 14, ground);
  cairo_curve_to(cr, x - 9, ground - 60, x - 10, crownBottom + 20, x - 6, cy);
  cairo_line_to(cr, x + 6, cy);
  cairo_curve_to(cr, x + 9, crownBottom + 20, x + 10, ground - 60, x + 16, ground);
  cairo_close_path(cr);
  SetLinear(cr, x - 14, 0, Mix(bark, kSunlight, 0.25), x + 16, 0, Shade(bark, 0.55));
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, Shade(bark, 0.8));
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + (i - 2) * 0.5;
    cairo_move_to(cr, x, crownBottom + 10);
    cairo_line_to(cr, x + std::cos(a) * rx * 0.6, cy + std::sin(a) * ry * 0.6);
    cairo_set_line_width(cr, 7 - std::abs(i - 2) * 1.5);
    cairo_stroke(cr);
  }
  struct Lobe {
    double X, Y, R, Sun;
  };
  std::vector<Lobe> lobes;
  const int ring = 7;
  for (int i = 0; i < ring; ++i) {
    const double a = 2 * M_PI * (i + scatter.Between(-0.15, 0.15)) / ring;
    const double lx = x + std::cos(a) * rx * 0.56;
    const double ly = cy + std::sin(a) * ry * 0.52;
    lobes.push_back({lx, ly, std::min(rx, ry) * scatter.Between(0.42, 0.52),
                     0.5 - (std::cos(a) * 0.6 + std::sin(a) * 0.8) * 0.5});
  }
  lobes.push_back({x - rx * 0.1, cy - ry * 0.15, std::min(rx, ry) * 0.5, 0.6});
  // Shaded lobes first, sunlit ones on top.
  std::sort(lobes.begin(), lobes.end(), [](const Lobe& a, const Lobe& b) { return a.Sun < b.Sun; });
  const Rgb dark = Hazed(kLeafDark, kNearest);
  const Rgb leaf = Hazed(kLeaf, kNearest);
  const Rgb light = Hazed(kLeafLight, kNear);
  // The leaves gather in clusters about as large as the balls of the other trees' crowns, each lit
  // as its lobe is with some spread between them, over a lobe near their colour: a texture as
  // lively as the other trees' and no louder, not a machine-made stipple.
  constexpr double kLeafContrast = 0.7;
  for (const Lobe& l : lobes) {
    const double lobeSun = l.Sun * 0.65 + 0.22;
    cairo_arc(cr, l.X, l.Y, l.R, 0, 2 * M_PI);
    SetColour(cr, Mix(dark, leaf, 0.55 * lobeSun));
    cairo_fill(cr);
    const int leaves = int(l.R * l.R * 0.22);
    for (int i = 0; i < leaves; ++i) {
      const double a = scatter.Between(0, 2 * M_PI);
      const double d = std::sqrt(scatter.Between(0, 1));
      const double px = l.X + std::cos(a) * l.R * d;
      const double py = l.Y + std::sin(a) * l.R * d;
      const double shading = -(std::cos(a) * 0.6 + std::sin(a) * 0.8) * d * 0.45;
      const double sun =
          std::clamp(lobeSun + shading + kLeafContrast * scatter.Between(-0.2, 0.2), 0.0, 1.0);
      const double angle = scatter.Between(0, M_PI);
      const double lrx = scatter.Between(3.8, 6.0);
      Leaf(cr, px, py, angle, lrx, scatter.Between(2.6, 3.8), dark, leaf, light, sun);
    }
  }
}

// A mass of leaves: rounded mounds standing on a solid band from solidTop down to bottom, covered
// with small lit ovals, lighter toward each mound's upper left and toward the top.
struct Mound {
  double X, Top, Rx;
};

template <size_t N>
void PaintLeafMass(cairo_t* cr, double x0, double width, double solidTop, double bottom,
                   const Mound (&mounds)[N], double haze, uint64_t seed, int blossoms) {
  const double base = solidTop + 8;
  auto inside = [&](double x, double y) {
    if (y >= solidTop - 2) return x >= x0 && x <= x0 + width;
    return std::ranges::any_of(mounds, [&](const Mound& m) {
      const double dx = (x - m.X) / m.Rx;
      const double dy = (y - base) / (base - m.Top);
      return dx * dx + dy * dy <= 1;
    });
  };
  const Rgb dark = Hazed(kLeafDark, haze);
  const Rgb leaf = Hazed(kLeaf, haze);
  const Rgb light = Hazed(kLeafLight, haze);
  for (const Mound& m : mounds) {
    Ellipse(cr, m.X, base, m.Rx, base - m.Top, M_PI, 2 * M_PI);
    cairo_close_path(cr);
  }
  cairo_rectangle(cr, x0, solidTop - 2, width, bottom - solidTop + 2);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetLinear(cr, 0, solidTop - 40, leaf, 0, bottom, Shade(dark, 0.8));
  cairo_fill(cr);
  Scatter scatter(seed);
  const double top =
      std::min_element(std::begin(mounds), std::end(mounds), [](const Mound& a, const Mound& b) {
        return a.Top < b.Top;
      })->Top;
  const double span = bottom - top;
  double left = x0;
  double right = x0 + width;
  for (const Mound& m : mounds) {
    left = std::min(left, m.X - m.Rx);
    right = std::max(right, m.X + m.Rx);
  }
  const int leaves = int((right - left) * span * 0.052);
  for (int i = 0; i < leaves; ++i) {
    const double x = scatter.Between(left + 2, right - 2);
    const double y = scatter.Between(top + 2, bottom - 4);
    if (!inside(x, y) || !inside(x - 3, y - 3)) continue;
    double sun = 0.7 - (y - top) / span;
    for (const Mound& m : mounds) {
      const double dx = (x - m.X) / m.Rx;
      if (std::abs(dx) < 1 && y < base + 2) sun += (-dx * 0.3) * (1 - (y - top) / (base + 2 - top));
    }
    sun = std::clamp(sun + scatter.Between(-0.15, 0.15), 0.0, 1.0);
    const double angle = scatter.Between(0, M_PI);
    const double lrx = scatter.Between(3.2, 5.2);
    Leaf(cr, x, y, angle, lrx, scatter.Between(1.8, 2.6), dark, leaf, light, sun);
  }
  for (int i = 0; i < blossoms; ++i) {
    const double x = scatter.Between(x0 + 8, x0 + width - 8);
    const double y = scatter.Between(top + 8, base + 10);
    if (!inside(x - 4, y - 4)) continue;
    cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
    SetColour(cr, Hex(0xF8F4EC));
    cairo_fill(cr);
    cairo_arc(cr, x, y, 0.8, 0, 2 * M_PI);
    SetColour(cr, Hex(0xE8B830));
    cairo_fill(cr);
  }
}

void PaintTufts(cairo_t* cr, double x0, double x1, double ground, Scatter& scatter) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x = x0; x < x1; x += scatter.Between(2, 5)) {
    const double h = scatter.Between(10, 30);
    const double lean = scatter.Between(-7, 9);
    const Rgb c = Hazed(Mix(kLeafDark, kLeafLight, scatter.Between(0.2, 0.9)), kNear);
    cairo_move_to(cr, x, ground + 4);
    cairo_curve_to(cr, x + lean * 0.2, ground - h * 0.5, x + lean * 0.6, ground - h * 0.8, x + lean,
                   ground - h);
    SetColour(cr, c);
    cairo_set_line_width(cr, scatter.Between(1.2, 2.4));
    cairo_stroke(cr);
  }
  // A few meadow flowers.
  for (double x = x0 + 6; x < x1; x += scatter.Between(14, 34)) {
    const double y = ground - scatter.Between(8, 22);
    const Rgb petals = scatter.Between(0, 1) < 0.5 ? Hex(0xF7F3E8) : Hex(0xF2C43A);
    cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
    SetColour(cr, petals);
    cairo_fill(cr);
    cairo_arc(cr, x - 0.4, y - 0.4, 1, 0, 2 * M_PI);
    SetColour(cr, Hex(0xD88A20));
    cairo_fill(cr);
  }
}

void PaintFence(cairo_t* cr, double x0, double x1, double ground, Scatter& scatter) {
  const Rgb wood = Hazed(Hex(0x8A6440), kNear);
  const double top = ground - 92;
  std::vector<double> posts;
  for (double x = x0; x <= x1; x += 66) posts.push_back(x + scatter.Between(-3, 3));
  // Rails first, sagging a little between the posts.
  for (double ry : {top + 16, top + 46}) {
    for (size_t i = 0; i + 1 < posts.size(); ++i) {
      const double a = posts[i];
      const double b = posts[i + 1];
      cairo_move_to(cr, a, ry - 3);
      cairo_curve_to(cr, a + 20, ry - 1, b - 20, ry - 1, b, ry - 3);
      cairo_line_to(cr, b, ry + 4);
      cairo_curve_to(cr, b - 20, ry + 6, a + 20, ry + 6, a, ry + 4);
      cairo_close_path(cr);
      FillLit(cr, wood, 0.3, 0.7);
      Outline(cr, wood, 1.2, 0.45);
      cairo_new_path(cr);
    }
  }
  for (double x : posts) {
    const double lean = scatter.Between(-2, 2);
    cairo_move_to(cr, x - 5, ground);
    cairo_line_to(cr, x - 5 + lean, top + 3);
    cairo_line_to(cr, x + lean, top - 2);
    cairo_line_to(cr, x + 5 + lean, top + 3);
    cairo_line_to(cr, x + 5, ground);
    cairo_close_path(cr);
    SetLinear(cr, x - 5, 0, Mix(wood, kSunlight, 0.35), x + 5, 0, Shade(wood, 0.6));
    cairo_fill_preserve(cr);
    Outline(cr, wood, 1.2, 0.4);
    cairo_new_path(cr);
  }
}

// A round bale lying on its side, its spiral face turned to us and a little of its rolled side
// showing in shade on the right.
void PaintHayBale(cairo_t* cr, double cx, double cy, double r) {
  const Rgb hay = Hazed(Hex(0xD9B25A), kNear);
  const double depth = r * 0.42;
  const double rx = r * 0.78;
  Ellipse(cr, cx + depth + rx * 0.3, cy + r * 0.96, r * 1.3, r * 0.14);
  SetColour(cr, Hazed(kGrassDeep, kNear), 0.8);
  cairo_fill(cr);
  // The rolled side: from the face back to the far rim.
  cairo_move_to(cr, cx, cy - r);
  cairo_line_to(cr, cx + depth, cy - r);
  Ellipse(cr, cx + depth, cy, rx, r, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, cx, cy + r);
  cairo_close_path(cr);
  SetLinear(cr, cx, cy - r, Shade(hay, 0.8), cx, cy + r, Shade(hay, 0.5));
  cairo_fill_preserve(cr);
  Outline(cr, hay, 1.4, 0.45);
  cairo_new_path(cr);
  SetColour(cr, Shade(hay, 0.45), 0.5);
  cairo_set_line_width(cr, 1);
  for (double t = -0.8; t < 0.9; t += 0.2) {
    cairo_move_to(cr, cx + rx * 0.5, cy + r * t);
    cairo_line_to(cr, cx + depth + rx * std::sqrt(1 - t * t) * 0.9, cy + r * t);
  }
  cairo_stroke(cr);
  // The face, lit from the upper left, with the spiral of the roll.
  auto face = [&] { Ellipse(cr, cx, cy, rx, r); };
  face();
  FillLit(cr, hay, 0.35, 0.8);
  Outline(cr, hay, 1.4, 0.45);
  cairo_new_path(cr);
  SetColour(cr, Shade(hay, 0.62), 0.8);
  cairo_set_line_width(cr, 1.2);
  for (double k = 0.2; k < 1; k += 0.16) {
    Ellipse(cr, cx + (1 - k) * 1.5, cy + (1 - k) * 1.5, rx * k, r * k, -2.4 + k, 2.2 + k);
    cairo_stroke(cr);
  }
}

void PaintBirch(cairo_t* cr, double x, double ground, double height, Scatter& scatter) {
  const double crownTop = ground - height;
  const double crownBottom = ground - height * 0.4;
  // Crown of many small leaf clusters round a darker core, lighter toward the sun.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < (pass != 0 ? 170 : 40); ++i) {
      const double t = scatter.Between(0, 1);
      const double y = crownTop + t * (crownBottom - crownTop);
      const double half =
          46 * std::sin(std::min(1.0, t * 1.2 + 0.1) * M_PI * 0.75) * (pass != 0 ? 1 : 0.7);
      const double lx = x + scatter.Between(-half, half);
      const double r = pass != 0 ? scatter.Between(3.5, 7) : scatter.Between(8, 12);
      const double sun = std::clamp(
          0.6 - (lx - x) / 80 - (y - crownTop) / (2.5 * height) + scatter.Between(-0.2, 0.2), 0.0,
          1.0);
      cairo_arc(cr, lx, y, r, 0, 2 * M_PI);
      const Rgb c = pass != 0 ? Mix(Hex(0x3D8A2C), Hex(0xA2D05A), sun) : Hex(0x2A6420);
      SetColour(cr, Hazed(c, kNear));
      cairo_fill(cr);
    }
  }
  // White trunk with dark marks, leaning a little.
  const Rgb bark = Hex(0xEEEBE2);
  cairo_move_to(cr, x - 6, ground);
  cairo_curve_to(cr, x - 5, ground - height * 0.4, x - 1, crownBottom - 30, x + 2, crownTop + 30);
  cairo_line_to(cr, x + 4, crownTop + 30);
  cairo_curve_to(cr, x + 3, crownBottom - 30, x + 5, ground - height * 0.4, x + 6, ground);
  cairo_close_path(cr);
  SetLinear(cr, x - 6, 0, bark, x + 6, 0, Shade(bark, 0.65));
  cairo_fill_preserve(cr);
  Outline(cr, bark, 1.2, 0.35);
  cairo_new_path(cr);
  SetColour(cr, Hex(0x2A2624));
  for (double y = ground - 10; y > crownBottom - 20; y -= scatter.Between(9, 18)) {
    const double w = scatter.Between(3, 7);
    const double off = (y - ground) / (crownTop - ground) * 5;
    cairo_rectangle(cr, x - 4 + off + scatter.Between(0, 3), y, w, 1.8);
  }
  cairo_fill(cr);
}

void PaintSignpost(cairo_t* cr, double x, double ground) {
  const Rgb wood = Hazed(Hex(0x8A6440), kNear);
  cairo_rectangle(cr, x - 4, ground - 120, 8, 120);
  SetLinear(cr, x - 4, 0, Mix(wood, kSunlight, 0.3), x + 4, 0, Shade(wood, 0.6));
  cairo_fill_preserve(cr);
  Outline(cr, wood, 1.2, 0.45);
  cairo_new_path(cr);
  const Rgb board = Hazed(Hex(0xE9D7A8), kNear);
  for (int i = 0; i < 2; ++i) {
    const double y = ground - 112 + i * 26;
    const double dir = i == 0 ? 1 : -1;
    const double tip = x + dir * 48;
    cairo_move_to(cr, x - dir * 14, y);
    cairo_line_to(cr, tip - dir * 10, y);
    cairo_line_to(cr, tip, y + 8);
    cairo_line_to(cr, tip - dir * 10, y + 16);
    cairo_line_to(cr, x - dir * 14, y + 16);
    cairo_close_path(cr);
    FillLit(cr, board, 0.2, 0.8);
    Outline(cr, board, 1.3, 0.4);
    cairo_new_path(cr);
  }
}

}  // namespace

void PaintNearScenery(cairo_t* cr, double /*width*/, double /*height*/) {
  Scatter scatter(0x1EAF);
  const double ground = 548;
  PaintOak(cr, 118, ground + 20, 330, 230, 41);
  // Undergrowth at the oak's foot; it also hides where the middle fields begin at the world's
  // west end. Its foot stands behind the hedge, which slides with this layer.
  const Mound brambles[] = {{14, 414, 58}, {70, 434, 56}, {128, 462, 48}};
  PaintLeafMass(cr, 0, 130, ground - 2, ground + 14, brambles, kNear, 0xB4A3, 3);
  PaintTufts(cr, 150, 230, ground, scatter);
  PaintFence(cr, 330, 720, ground, scatter);
  PaintTufts(cr, 320, 740, ground, scatter);
  PaintHayBale(cr, 930, ground - 52, 54);
  PaintTufts(cr, 880, 1010, ground, scatter);
  PaintBirch(cr, 1200, ground + 10, 330, scatter);
  PaintTufts(cr, 1150, 1260, ground, scatter);
  PaintFence(cr, 1380, 1710, ground, scatter);
  PaintTufts(cr, 1370, 1730, ground, scatter);
  PaintSignpost(cr, 1840, ground);
  // A low thicket closes the east end: nothing tall here, where the farm and its poplars stand
  // behind.
  const Mound thicket[] = {{1930, 478, 44}, {1982, 452, 52}};
  PaintLeafMass(cr, 1900, 100, ground - 2, ground + 14, thicket, kNear, 0xB4A7, 2);
  PaintTufts(cr, 1780, 1900, ground, scatter);
}

void PaintBushes(cairo_t* cr, double width, double height) {
  const Mound mounds[] = {{42, 16, 52}, {128, 1, 62}, {212, 11, 52}};
  PaintLeafMass(cr, 0, width, kHedgeSolid, height, mounds, kNearest, 0xB054, 7);
}

}  // namespace cirrolux::art
