#pragma once
// A display for tests: it draws nothing and remembers every call in order, so that a test can
// compare a frame call by call. It can be made not ready, can lack image indices like a short
// image list, and can save bitmaps by recording, by failing or by really creating the file.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display.h"

namespace cirrolux::test {

struct DisplayCall {
  enum class Kind { Clear, Draw, Present, Capture, Save };
  Kind Kind = Kind::Draw;
  int Image = 0;     // Draw
  int32_t X = 0;     // Draw
  int32_t Y = 0;     // Draw
  int Pattern = 0;   // Draw; the colour for Clear
  std::string File;  // Save

  static DisplayCall Clear(uint16_t colour) { return {Kind::Clear, 0, 0, 0, colour, {}}; }
  static DisplayCall Draw(int image, int32_t x, int32_t y, int pattern = 0) {
    return {Kind::Draw, image, x, y, pattern, {}};
  }
  static DisplayCall Present() { return {Kind::Present, 0, 0, 0, 0, {}}; }
  static DisplayCall Capture() { return {Kind::Capture, 0, 0, 0, 0, {}}; }
  static DisplayCall Save(const std::string& file) { return {Kind::Save, 0, 0, 0, 0, file}; }

  bool operator==(const DisplayCall&) const = default;
};

// Readable failure messages: "Draw(13, -209, 31, 3)".
void PrintTo(const DisplayCall& call, std::ostream* out);

class RecordingDisplay : public Display {
 public:
  enum class SaveMode {
    Record,     // only remember the name
    Throw,      // raise FileCreateError for every name
    WriteFile,  // create a new file for real (a few bytes) as the display does: NameTakenError
                // when the name is taken, FileCreateError when the file cannot be made
  };

  bool Ready = true;
  int ImageCount = 26;  // indices from here on raise ListIndexError, as a short image list does
  SaveMode SaveMode = SaveMode::Record;
  // Runs at the start of every SaveBitmap, with the name: another program at work in the folder.
  std::function<void(const std::string&)> BeforeSave;
  std::vector<DisplayCall> Calls;

  bool SurfaceReady() override { return Ready; }
  void ClearSurface(uint16_t colour) override;
  void DrawPattern(int index, int32_t x, int32_t y, int pattern) override;
  void PresentFrame() override;
  void CaptureSurface() override;
  void SaveBitmap(const std::string& fileName) override;

  // The draws alone, or the draws of the given images, in call order.
  std::vector<DisplayCall> Draws() const;
  std::vector<DisplayCall> DrawsOf(const std::vector<int>& images) const;
  // The names passed to SaveBitmap, in call order (also those that failed).
  std::vector<std::string> SavedFiles() const;
};

}  // namespace cirrolux::test
