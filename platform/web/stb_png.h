#pragma once
// stb_image's PNG decoder alone, built in a file of its own (stb_png.c): 8-bit RGB out.
#include <cstddef>
#include <cstdint>

extern "C" {
// The picture as width x height RGB triples, or null when it cannot be decoded. Free with
// FreePngRgb.
uint8_t* DecodePngRgb(const uint8_t* png, size_t length, int* width, int* height);
void FreePngRgb(uint8_t* pixels);
}
