#pragma once
// The art tool's PNG writer, tuned for size: the pictures travel inside the game's data and with
// the browser page, where every kilobyte is a player's download.
#include <cairo.h>

#include <cstdint>
#include <vector>

namespace cirrolux::art {

// PNG bytes of a Cairo image surface: 24-bit RGB when every pixel is opaque, else RGBA with the
// alpha undone from the colours. The same pixels always give the same bytes.
std::vector<uint8_t> EncodeSurfacePng(cairo_surface_t* surface);

// PNG bytes of the surface with its colours reduced to at most `colours` (2..256) by median cut,
// as an indexed picture: for drawings of few flat colours and soft edges, such as icons.
std::vector<uint8_t> EncodeIndexedPng(cairo_surface_t* surface, int colours);

}  // namespace cirrolux::art
