#pragma once
// A display for tests: it draws nothing and remembers every call in order, so that a test can
// compare a frame call by call. It can be made not ready and can lack image indices like a short
// image list; its back surface holds whatever picture the test puts in it.
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/display.h"

namespace cirrolux::test {

struct DisplayCall {
  enum class Kind { Clear, Draw, Present };
  Kind Kind = Kind::Draw;
  int Image = 0;    // Draw
  int32_t X = 0;    // Draw
  int32_t Y = 0;    // Draw
  int Pattern = 0;  // Draw; the colour for Clear

  static DisplayCall Clear(uint16_t colour) { return {Kind::Clear, 0, 0, 0, colour}; }
  static DisplayCall Draw(int image, int32_t x, int32_t y, int pattern = 0) {
    return {Kind::Draw, image, x, y, pattern};
  }
  static DisplayCall Present() { return {Kind::Present, 0, 0, 0, 0}; }

  bool operator==(const DisplayCall&) const = default;
};

// Readable failure messages: "Draw(13, -209, 31, 3)".
void PrintTo(const DisplayCall& call, std::ostream* out);

class RecordingDisplay : public Display {
 public:
  bool Ready = true;
  int ImageCount = 26;  // indices from here on raise ListIndexError, as a short image list does
  std::vector<DisplayCall> Calls;
  // The back surface, black until a test paints it; drawing leaves it alone.
  std::vector<uint16_t> Pixels = std::vector<uint16_t>(size_t{kSurfaceWidth} * kSurfaceHeight);

  bool SurfaceReady() override { return Ready; }
  void ClearSurface(uint16_t colour) override;
  void DrawPattern(int index, int32_t x, int32_t y, int pattern) override;
  void PresentFrame() override;
  std::span<const uint16_t> SurfacePixels() const override { return Pixels; }

  // The draws alone, or the draws of the given images, in call order.
  std::vector<DisplayCall> Draws() const;
  std::vector<DisplayCall> DrawsOf(const std::vector<int>& images) const;
};

}  // namespace cirrolux::test
