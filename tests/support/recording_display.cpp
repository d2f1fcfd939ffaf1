#include "tests/support/recording_display.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/new_file.h"

namespace cirrolux::test {

void PrintTo(const DisplayCall& call, std::ostream* out) {
  switch (call.kind) {
    case DisplayCall::Kind::Clear: *out << "Clear(" << call.pattern << ")"; break;
    case DisplayCall::Kind::Draw:
      *out << "Draw(" << call.image << ", " << call.x << ", " << call.y << ", " << call.pattern
           << ")";
      break;
    case DisplayCall::Kind::Present: *out << "Present()"; break;
    case DisplayCall::Kind::Capture: *out << "Capture()"; break;
    case DisplayCall::Kind::Save: *out << "Save(\"" << call.file << "\")"; break;
  }
}

void RecordingDisplay::ClearSurface(uint16_t colour) {
  calls.push_back(DisplayCall::Clear(colour));
}

void RecordingDisplay::DrawPattern(int index, int32_t x, int32_t y, int pattern) {
  if (index < 0 || index >= imageCount) throw ListIndexError(index);
  calls.push_back(DisplayCall::Draw(index, x, y, pattern));
}

void RecordingDisplay::PresentFrame() { calls.push_back(DisplayCall::Present()); }

void RecordingDisplay::CaptureSurface() { calls.push_back(DisplayCall::Capture()); }

void RecordingDisplay::SaveBitmap(const std::string& fileName) {
  calls.push_back(DisplayCall::Save(fileName));
  if (beforeSave) beforeSave(fileName);
  if (saveMode == SaveMode::Throw) throw FileCreateError(fileName);
  static constexpr uint8_t kBytes[] = {'B', 'M'};
  if (saveMode == SaveMode::WriteFile && !WriteNewFile(fileName, kBytes)) {
    throw NameTakenError(fileName);
  }
}

std::vector<DisplayCall> RecordingDisplay::Draws() const {
  std::vector<DisplayCall> draws;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(draws),
               [](const DisplayCall& c) { return c.kind == DisplayCall::Kind::Draw; });
  return draws;
}

std::vector<DisplayCall> RecordingDisplay::DrawsOf(const std::vector<int>& images) const {
  std::vector<DisplayCall> draws;
  for (const DisplayCall& c : Draws()) {
    if (std::find(images.begin(), images.end(), c.image) != images.end()) draws.push_back(c);
  }
  return draws;
}

std::vector<std::string> RecordingDisplay::SavedFiles() const {
  std::vector<std::string> files;
  for (const DisplayCall& c : calls) {
    if (c.kind == DisplayCall::Kind::Save) files.push_back(c.file);
  }
  return files;
}

}  // namespace cirrolux::test
