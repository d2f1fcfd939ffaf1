// The landmarks that tell the player where the view is: the village with its church tower in the
// west, the windmill east of the middle, the poplars and the farm at the east end.
#include <algorithm>
#include <cmath>

#include "tools/art/landscape.h"
#include "tools/art/palette.h"
#include "tools/art/scatter.h"
#include "tools/art/shapes.h"

namespace cirrolux::art {

namespace {

// A hill that rises from the bottom of the picture at both ends to a rounded top.
template <typename Top>
void PaintHill(cairo_t* cr, double width, double height, double rise, Top top, double haze) {
  // The edge starts from the picture's bottom and is raised toward top(x) by lift, the product of
  // two Ease terms: one taken over the distance from the left end and one over the distance from
  // the right end, each scaled by rise.
  auto edge = [&](double x) {
    const double lift = Ease(x / rise) * Ease((width - x) / rise);
    // A lift of 0 leaves the edge at the bottom, and a lift of 1 puts it on top(x). For example,
    // with height 410, top(x) 338 and lift 0.5, the edge is at 410 - 0.5 * 72 = 374.
    return height - lift * (height - top(x));
  };
  // The grass colour runs from a lighter mix at 10 px above the hill's middle crest to deep grass
  // at the bottom, and both are hazed like everything else on this layer.
  FillBelow(cr, width, height, edge, top(width / 2) - 10,
            Hazed(Mix(kGrass, kGrassLight, 0.4), haze), height, Hazed(kGrassDeep, haze));
}

// A house seen from the front-left: lit front wall, shaded gable end on the right, roof plane.
void PaintHouse(cairo_t* cr, double x, double ground, double w, double wallH, double roofH,
                Rgb wall, Rgb roof, double haze, int windows) {
  // For example, w 34 gives a gable 10.88 px deep. The ridge stands roofH above the eave, which
  // stands wallH above the ground.
  const double d = w * 0.32;  // depth of the gable end
  const double eave = ground - wallH;
  const double ridge = eave - roofH;
  // Each face below is shaded or lit from these hazed colours, so all faces of one house share the
  // same haze.
  wall = Hazed(wall, haze);
  roof = Hazed(roof, haze);
  const double line = 1.0;
  // Gable end in shade.
  cairo_move_to(cr, x + w, ground);
  cairo_line_to(cr, x + w, eave);
  cairo_line_to(cr, x + w + d / 2, ridge);
  cairo_line_to(cr, x + w + d, eave);
  cairo_line_to(cr, x + w + d, ground);
  cairo_close_path(cr);
  SetColour(cr, Shade(wall, 0.72));
  cairo_fill_preserve(cr);
  Outline(cr, wall, line, 0.5);
  // Clears whatever path the fill and outline leave, so the next shape starts fresh. The same step
  // follows each face below.
  cairo_new_path(cr);
  // Front wall, lit.
  cairo_rectangle(cr, x, eave, w, wallH);
  FillLit(cr, wall, 0.3, 0.9);
  Outline(cr, wall, line, 0.5);
  cairo_new_path(cr);
  // Roof plane with its eave overhang.
  cairo_move_to(cr, x - 2, eave + 1);
  cairo_line_to(cr, x + d / 2, ridge);
  cairo_line_to(cr, x + w + d / 2 + 1, ridge);
  cairo_line_to(cr, x + w + 1.5, eave + 1);
  cairo_close_path(cr);
  FillLit(cr, roof, 0.28, 0.75);
  Outline(cr, roof, line, 0.5);
  cairo_new_path(cr);
  // Windows.
  const double ww = std::max(2.0, w * 0.12);
  const double wh = std::max(2.5, wallH * 0.32);
  // Window centres sit at (i + 0.5) / windows across the front. With 2 windows and w 34 they fall
  // at 8.5 and 25.5. All rectangles join one path that is filled once; with 0 windows nothing is
  // drawn.
  for (int i = 0; i < windows; ++i) {
    const double wx = x + w * (i + 0.5) / windows - ww / 2;
    cairo_rectangle(cr, wx, eave + wallH * 0.25, ww, wh);
  }
  SetColour(cr, Hazed(Hex(0x3B4A5A), haze));
  cairo_fill(cr);
}

// The tower starts at x + 48, so it overlaps the last 4 px of the 52 px nave and covers that end.
void PaintChurch(cairo_t* cr, double x, double ground, double haze) {
  // Nave behind the tower.
  PaintHouse(cr, x, ground, 52, 22, 16, kStone, kSlate, haze, 3);
  const Rgb stone = Hazed(kStone, haze);
  const double tx = x + 48;
  const double tw = 20;
  const double side = 7;
  const double top = ground - 88;
  // Tower: lit front, shaded side face on the right.
  cairo_move_to(cr, tx + tw, ground);
  cairo_line_to(cr, tx + tw, top);
  cairo_line_to(cr, tx + tw + side, top - 3);
  cairo_line_to(cr, tx + tw + side, ground - 3);
  cairo_close_path(cr);
  SetColour(cr, Shade(stone, 0.7));
  cairo_fill_preserve(cr);
  Outline(cr, stone, 1, 0.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, tx, top, tw, ground - top);
  FillLit(cr, stone, 0.35, 0.88);
  Outline(cr, stone, 1, 0.5);
  cairo_new_path(cr);
  // Cornice, clock and belfry openings.
  cairo_rectangle(cr, tx - 1.5, top - 1, tw + 3, 3);
  SetColour(cr, Shade(stone, 0.8));
  cairo_fill(cr);
  // The clock face sits 18 px below the tower top. Its hands run 3 px up and 2.5 px right from the
  // centre, and are stroked together.
  cairo_arc(cr, tx + tw / 2, top + 18, 4.5, 0, 2 * M_PI);
  SetColour(cr, Hazed(Hex(0xF4F0E0), haze));
  cairo_fill_preserve(cr);
  SetColour(cr, Hazed(kGold, haze));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, tx + tw / 2, top + 18);
  cairo_line_to(cr, tx + tw / 2, top + 15);
  cairo_move_to(cr, tx + tw / 2, top + 18);
  cairo_line_to(cr, tx + tw / 2 + 2.5, top + 18);
  SetColour(cr, Hazed(kInk, haze));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // Two round-headed openings, 5 px wide, at tx + 3.5 and tx + 11.5. They share one path with the
  // door added below and all three are filled dark at once.
  for (int i = 0; i < 2; ++i) {
    const double ox = tx + 3.5 + i * 8;
    cairo_move_to(cr, ox, top + 9);
    cairo_arc(cr, ox + 2.5, top + 6, 2.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, ox + 5, top + 9);
    cairo_close_path(cr);
  }
  cairo_rectangle(cr, tx + 7, ground - 14, 6, 14);
  SetColour(cr, Hazed(Hex(0x3B4048), haze));
  cairo_fill(cr);
  // Spire: two faces, the left one catching the sun.
  const double apex = top - 46;
  const double mid = tx + tw / 2 + side / 2;
  cairo_move_to(cr, tx - 1, top - 1);
  cairo_line_to(cr, mid, apex);
  cairo_line_to(cr, mid + 2, top - 2);
  cairo_close_path(cr);
  SetColour(cr, Mix(Hazed(kSlate, haze), kSunlight, 0.18));
  cairo_fill(cr);
  cairo_move_to(cr, mid + 2, top - 2);
  cairo_line_to(cr, mid, apex);
  cairo_line_to(cr, tx + tw + side + 1, top - 4);
  cairo_close_path(cr);
  SetColour(cr, Shade(Hazed(kSlate, haze), 0.7));
  cairo_fill(cr);
  cairo_move_to(cr, tx - 1, top - 1);
  cairo_line_to(cr, mid, apex);
  cairo_line_to(cr, tx + tw + side + 1, top - 4);
  SetColour(cr, Shade(Hazed(kSlate, haze), 0.5));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Weathercock cross.
  cairo_move_to(cr, mid, apex);
  cairo_line_to(cr, mid, apex - 9);
  cairo_move_to(cr, mid - 3, apex - 6);
  cairo_line_to(cr, mid + 3, apex - 6);
  SetColour(cr, Hazed(Hex(0x8A6A2A), haze));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

}  // namespace

// Drawing order sets the overlap: the back trees first, then the hill over their feet, then the
// houses and church, and last the two front trees.
void PaintVillage(cairo_t* cr, double width, double height) {
  const double haze = kMiddle;
  static constexpr Wave kTop[] = {{6, 300, 0.5}, {3, 110, 1.3}};
  auto top = [](double x) { return Skyline(x, 338, kTop, 2); };
  // Trees behind the houses first.
  PaintTree(cr, 150, top(150) + 4, 44, 34, haze, 11);
  PaintTree(cr, 318, top(318) + 4, 40, 30, haze, 12);
  PaintHill(cr, width, height, 150, top, haze);
  // Each building's ground is set a few pixels below the hill's edge near its position, so the
  // base sinks into the grass instead of floating on it.
  PaintHouse(cr, 98, top(110) + 8, 34, 16, 11, kWall, kRoof, haze, 2);
  PaintChurch(cr, 172, top(210) + 6, haze);
  PaintHouse(cr, 258, top(270) + 8, 30, 15, 10, kWall, kRoof, haze, 2);
  PaintHouse(cr, 300, top(320) + 10, 26, 13, 9, Hex(0xEAD8B8), kRoof, haze, 1);
  PaintTree(cr, 84, top(84) + 12, 36, 28, haze, 13);
  PaintTree(cr, 356, top(356) + 14, 34, 26, haze, 14);
}

// The same order as the village: a back tree, the hill, the mill, then front trees over its foot.
void PaintWindmillHill(cairo_t* cr, double width, double height) {
  const double haze = kMiddle;
  static constexpr Wave kTop[] = {{7, 260, 2.1}, {2, 80, 0.4}};
  auto top = [](double x) { return Skyline(x, 330, kTop, 2); };
  PaintTree(cr, 250, top(250) + 4, 38, 30, haze, 21);
  PaintHill(cr, width, height, 140, top, haze);
  const double cx = 178;
  const double ground = top(cx) + 6;
  const Rgb body = Hazed(Hex(0xF2EDE0), haze);
  // Tapered tower, lit on its left.
  const double baseHalf = 19;
  const double topHalf = 12;
  const double capY = ground - 74;
  cairo_move_to(cr, cx - baseHalf, ground);
  cairo_line_to(cr, cx - topHalf, capY);
  cairo_line_to(cr, cx + topHalf, capY);
  cairo_line_to(cr, cx + baseHalf, ground);
  cairo_close_path(cr);
  SetLinear(cr, cx - baseHalf, 0, Mix(body, kSunlight, 0.3), cx + baseHalf, 0, Shade(body, 0.7));
  cairo_fill_preserve(cr);
  Outline(cr, body, 1, 0.5);
  cairo_new_path(cr);
  // Door, windows and the gallery.
  cairo_rectangle(cr, cx - 4, ground - 13, 8, 13);
  cairo_rectangle(cr, cx - 2.5, ground - 40, 5, 7);
  cairo_rectangle(cr, cx - 2, ground - 62, 4, 6);
  SetColour(cr, Hazed(Hex(0x3E3A36), haze));
  cairo_fill(cr);
  cairo_rectangle(cr, cx - 18, ground - 30, 36, 2.5);
  SetColour(cr, Hazed(kWood, haze));
  cairo_fill(cr);
  // Cap.
  cairo_move_to(cr, cx - topHalf - 3, capY + 1);
  cairo_curve_to(cr, cx - topHalf, capY - 14, cx + topHalf, capY - 14, cx + topHalf + 3, capY + 1);
  cairo_close_path(cr);
  FillLit(cr, Hazed(Hex(0x5B4636), haze), 0.3, 0.7);
  Outline(cr, Hazed(Hex(0x5B4636), haze), 1, 0.6);
  cairo_new_path(cr);
  // Sails: four lattice arms on the hub, set in an X.
  const double hx = cx + 2;
  const double hy = capY - 4;
  const Rgb frame = Hazed(Hex(0x6B4A2E), haze);
  const Rgb canvasColour = Hazed(Hex(0xEDE4CE), haze);
  // The arms point at 22, 112, 202 and 292 degrees. save/restore stops each rotation from adding
  // to the next.
  for (int i = 0; i < 4; ++i) {
    const double a = (22 + 90 * i) * M_PI / 180;
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, a);
    // In the rotated frame, the sail cloth runs 8 to 58 px along the arm, on one side of the
    // stock.
    cairo_rectangle(cr, 8, 0.5, 50, 9);
    SetColour(cr, canvasColour, 0.9);
    cairo_fill_preserve(cr);
    SetColour(cr, frame);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Cross bars at 16, 24, … 56 and the middle spar are stroked thin with the frame colour still
    // set. The stock, 0..60, is stroked last and thickest on top.
    for (double r = 16; r < 58; r += 8) {
      cairo_move_to(cr, r, 0.5);
      cairo_line_to(cr, r, 9.5);
    }
    cairo_move_to(cr, 8, 5);
    cairo_line_to(cr, 58, 5);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 60, 0);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The hub is drawn after the arms to cover the point where they meet.
  cairo_arc(cr, hx, hy, 3, 0, 2 * M_PI);
  SetColour(cr, Shade(frame, 0.7));
  cairo_fill(cr);
  PaintTree(cr, 110, top(110) + 8, 40, 32, haze, 22);
  PaintTree(cr, 132, top(132) + 12, 30, 24, haze, 23);
  PaintTree(cr, 262, top(262) + 12, 34, 26, haze, 24);
}

void PaintPoplarRow(cairo_t* cr, double width, double height) {
  const double haze = kMiddle;
  // The ground eases up only at the left, over the first 75 px. After that it keeps near y 322,
  // with a 3 px wave, out to the right edge.
  auto edge = [&](double x) {
    return height - Ease(x / 75) * (height - (322 + 3 * std::sin(x / 40)));
  };
  FillBelow(cr, width, height, edge, 315, Hazed(Mix(kGrass, kGrassLight, 0.4), haze), height,
            Hazed(kGrassDeep, haze));
  Scatter scatter(0x9091);
  // A windbreak standing behind the farm's barn (the farm is drawn at nearly the same place in
  // the world), leaving the farmhouse on its right clear against the sky.
  for (int i = 0; i < 6; ++i) {
    // Six poplars stand 21 px apart from x 42, each moved up to 3 px either way, 108 to 132 px
    // tall. Each base is 3 px below the ground edge.
    const double x = 42 + i * 21 + scatter.Between(-3, 3);
    const double tall = scatter.Between(108, 132);
    PaintPoplar(cr, x, edge(x) + 3, tall, scatter.Between(16, 19), haze,
                100 + static_cast<uint64_t>(i));
  }
}

void PaintFarm(cairo_t* cr, double width, double height) {
  const double haze = kNearish;
  // The ground starts 5 px above the bottom at the left and eases up over 60 px to about y 404.
  auto edge = [&](double x) {
    return height - 5 - Ease(x / 60) * (height - 5 - (404 + 3 * std::sin(x / 33)));
  };
  // The tree is drawn before the ground so the ground covers its foot.
  PaintTree(cr, 236, 404, 78, 58, haze, 31);
  FillBelow(cr, width, height, edge, 400, Hazed(Mix(kGrass, kGrassLight, 0.45), haze), height,
            Hazed(kGrassDeep, haze));

  // Silo behind the barn.
  const Rgb metal = Hazed(Hex(0xA9B4BC), haze);
  cairo_rectangle(cr, 140, 318, 22, 92);
  SetLinear(cr, 140, 0, Mix(metal, kSunlight, 0.35), 162, 0, Shade(metal, 0.65));
  cairo_fill(cr);
  cairo_arc(cr, 151, 318, 11, M_PI, 2 * M_PI);
  SetLinear(cr, 140, 305, Mix(metal, kSunlight, 0.4), 162, 318, Shade(metal, 0.6));
  cairo_fill(cr);
  SetColour(cr, Shade(metal, 0.6));
  cairo_set_line_width(cr, 0.8);
  // Hoops every 12 px from y 330 to 402 are collected and stroked in one call.
  for (double y = 330; y < 410; y += 12) {
    cairo_move_to(cr, 140, y);
    cairo_line_to(cr, 162, y);
  }
  cairo_stroke(cr);

  // The red barn, its gambrel gable toward us, its long side in shade.
  const Rgb barn = Hazed(kBarn, haze);
  const Rgb trim = Hazed(Hex(0xF5EFE2), haze);
  const double bx = 42;
  const double bw = 78;
  const double ground = 412;
  const double wallTop = 358;
  // The shaded long side and its roof go first, so the gable front drawn after overlaps their left
  // edges.
  cairo_move_to(cr, bx + bw, ground);
  cairo_line_to(cr, bx + bw, wallTop);
  cairo_line_to(cr, bx + bw + 6, 332);
  cairo_line_to(cr, bx + bw + 30, 326);
  cairo_line_to(cr, bx + bw + 30, ground - 4);
  cairo_close_path(cr);
  SetColour(cr, Shade(barn, 0.62));
  cairo_fill_preserve(cr);
  Outline(cr, barn, 1.2, 0.5);
  cairo_new_path(cr);
  // Roof of the long side.
  cairo_move_to(cr, bx + bw / 2, 306);
  cairo_line_to(cr, bx + bw / 2 + 28, 301);
  cairo_line_to(cr, bx + bw + 8 + 26, 326);
  cairo_line_to(cr, bx + bw + 6, 332);
  cairo_close_path(cr);
  FillLit(cr, Hazed(Hex(0x6A6F78), haze), 0.3, 0.75);
  Outline(cr, Hazed(Hex(0x6A6F78), haze), 1.2, 0.5);
  cairo_new_path(cr);
  // The gambrel outline has walls to y 358, knees 8 px in at y 330 and the ridge at the middle, y
  // 306. It is rebuilt each time because fill, clip and stroke each use up the path.
  auto gable = [&] {
    cairo_move_to(cr, bx, ground);
    cairo_line_to(cr, bx, wallTop);
    cairo_line_to(cr, bx + 8, 330);
    cairo_line_to(cr, bx + bw / 2, 306);
    cairo_line_to(cr, bx + bw - 8, 330);
    cairo_line_to(cr, bx + bw, wallTop);
    cairo_line_to(cr, bx + bw, ground);
    cairo_close_path(cr);
  };
  gable();
  FillLit(cr, barn, 0.3, 0.85);
  cairo_new_path(cr);
  // Boards.
  cairo_save(cr);
  gable();
  cairo_clip(cr);
  SetColour(cr, Shade(barn, 0.75), 0.6);
  cairo_set_line_width(cr, 0.8);
  for (double x = bx + 6; x < bx + bw; x += 6) {
    cairo_move_to(cr, x, 300);
    cairo_line_to(cr, x, ground);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  gable();
  SetColour(cr, trim);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Big door with its white cross brace, and the hay loft door.
  cairo_rectangle(cr, bx + 20, 376, 38, 36);
  SetColour(cr, Shade(barn, 0.8));
  cairo_fill_preserve(cr);
  SetColour(cr, trim);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The two diagonals and the middle upright of the door are stroked together in the trim colour
  // set above.
  cairo_move_to(cr, bx + 20, 376);
  cairo_line_to(cr, bx + 58, 412);
  cairo_move_to(cr, bx + 58, 376);
  cairo_line_to(cr, bx + 20, 412);
  cairo_move_to(cr, bx + 39, 376);
  cairo_line_to(cr, bx + 39, 412);
  cairo_stroke(cr);
  cairo_rectangle(cr, bx + 30, 334, 18, 16);
  SetColour(cr, Hazed(Hex(0x4A2A20), haze));
  cairo_fill_preserve(cr);
  SetColour(cr, trim);
  cairo_stroke(cr);

  // Farmhouse.
  PaintHouse(cr, 172, 412, 44, 30, 20, kWall, Hex(0x8E4A34), haze, 3);
  cairo_rectangle(cr, 184, 344, 6, 14);
  SetColour(cr, Hazed(Hex(0x8A5A44), haze));
  cairo_fill(cr);
  cairo_rectangle(cr, 190, 395, 8, 17);
  SetColour(cr, Hazed(Hex(0x5A3A28), haze));
  cairo_fill(cr);

  // Fence along the yard.
  const Rgb wood = Hazed(kWood, haze);
  SetColour(cr, wood);
  cairo_set_line_width(cr, 2);
  // Posts stand every 16 px from x 30, between y 416 and 430. The two rails at y 420 and 426 are
  // stroked after them, with a thinner line.
  for (double x = 30; x < width; x += 16) {
    cairo_move_to(cr, x, 430);
    cairo_line_to(cr, x, 416);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 28, 420);
  cairo_line_to(cr, width, 420);
  cairo_move_to(cr, 28, 426);
  cairo_line_to(cr, width, 426);
  cairo_stroke(cr);
}

}  // namespace cirrolux::art
