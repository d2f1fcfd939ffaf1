/* stb_image built with its PNG decoder alone: no other picture kind can slip past the list's
   PNG header checks, and no file access. */
#include <stddef.h>
#include <stdint.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

uint8_t* DecodePngRgb(const uint8_t* png, size_t length, int* width, int* height) {
  int channels = 0;
  if (length > (size_t)0x7FFFFFFF) return NULL;
  return stbi_load_from_memory(png, (int)length, width, height, &channels, 3);
}

void FreePngRgb(uint8_t* pixels) { stbi_image_free(pixels); }
