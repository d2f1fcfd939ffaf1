#include "render/screenshot.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/catalogue.h"
#include "platform/formats/bmp.h"
#include "platform/new_file.h"

namespace cirrolux {

namespace {

constexpr int kMaxScreenNumber = 255;

// Any entry of that name is taken, whatever its kind: a folder or a link is not overwritten either.
bool NameTaken(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(name, error));
}

}  // namespace

bool IsScreenshotName(std::string_view name) {
  for (int n = 0; n <= kMaxScreenNumber; ++n) {
    if (name == "Screen" + std::to_string(n) + ".bmp") return true;
  }
  return false;
}

void RemoveAbandonedScreenshotParts() { RemoveAbandonedParts(".", IsScreenshotName); }

void SaveScreen(const Display& display, WavePlayer& sound, ScreenshotFolder& folder) {
  // The sound first: it plays even when no file is written.
  sound.PlayWave(wave::Screenshot);
  RemoveAbandonedScreenshotParts();
  Bitmap24 picture;
  CaptureRgb565(display.SurfacePixels().data(), kSurfaceWidth, kSurfaceHeight, kSurfaceWidth,
                picture);
  // Nothing remembers the last number: every screenshot searches from 0 and fills the first gap.
  // A name taken between the test and the save (by another program) is never replaced: the
  // search goes on after it.
  for (int n = 0; n <= kMaxScreenNumber; ++n) {
    const std::string name = "Screen" + std::to_string(n) + ".bmp";
    if (NameTaken(name)) continue;
    if (folder.AddFile(name, picture.FileBytes())) return;
  }
}

}  // namespace cirrolux
