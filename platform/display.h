#pragma once
// What the frame and the screenshot need of the display. The SDL display implements it; tests use a
// recording display that remembers every call.
#include <cstdint>
#include <string>

namespace cirrolux {

class Display {
 public:
  virtual ~Display() = default;

  // True only while the display is open and usable; false means: skip the frame.
  virtual bool SurfaceReady() = 0;
  // Fills the back surface with one RGB565 colour (the game passes 0, black).
  virtual void ClearSurface(uint16_t colour) = 0;
  // Copies pattern `pattern` of image item `index` with its top-left corner at (x, y), clipped at
  // the surface edges, leaving out the item's transparent colour. A pattern the item lacks draws
  // nothing; an index the list lacks raises ListIndexError.
  virtual void DrawPattern(int index, int32_t x, int32_t y, int pattern) = 0;
  // Shows the finished back surface; nothing while the display is closed.
  virtual void PresentFrame() = 0;
  // Makes a 24-bit copy of the back surface as it is now.
  virtual void CaptureSurface() = 0;
  // Writes the last capture as a new Windows BMP file, whole or not at all. Raises NameTakenError,
  // with nothing written, when an entry of that name exists or appears meanwhile (none is ever
  // replaced), and FileCreateError when the file cannot be created or written.
  virtual void SaveBitmap(const std::string& fileName) = 0;
};

}  // namespace cirrolux
