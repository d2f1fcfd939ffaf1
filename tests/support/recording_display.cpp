/*
 * Each display call is appended to Calls as a DisplayCall, and Draws and DrawsOf filter that
 * record back out in call order.
 */
#include "tests/support/recording_display.h"

#include <algorithm>

#include "platform/errors.h"

namespace cirrolux::test {

// Prints only the fields each kind uses: the colour for Clear, image, position and pattern for
// Draw, nothing for Present.
void PrintTo(const DisplayCall& call, std::ostream* out) {
  switch (call.Kind) {
    case DisplayCall::Kind::Clear: *out << "Clear(" << call.Pattern << ")"; break;
    case DisplayCall::Kind::Draw:
      *out << "Draw(" << call.Image << ", " << call.X << ", " << call.Y << ", " << call.Pattern
           << ")";
      break;
    case DisplayCall::Kind::Present: *out << "Present()"; break;
  }
}

void RecordingDisplay::ClearSurface(uint16_t colour) {
  Calls.push_back(DisplayCall::Clear(colour));
}

// An index outside 0..ImageCount-1 throws before recording, so with ImageCount 10 a draw of 12
// raises and Calls stays as it was.
void RecordingDisplay::DrawPattern(int index, int32_t x, int32_t y, int pattern) {
  if (index < 0 || index >= ImageCount) throw ListIndexError(index);
  Calls.push_back(DisplayCall::Draw(index, x, y, pattern));
}

void RecordingDisplay::PresentFrame() { Calls.push_back(DisplayCall::Present()); }

std::vector<DisplayCall> RecordingDisplay::Draws() const {
  std::vector<DisplayCall> draws;
  std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(draws),
               [](const DisplayCall& c) { return c.Kind == DisplayCall::Kind::Draw; });
  return draws;
}

// Keeps each draw whose image appears anywhere in `images`; repeating an image in the list does
// not repeat draws.
std::vector<DisplayCall> RecordingDisplay::DrawsOf(const std::vector<int>& images) const {
  std::vector<DisplayCall> draws;
  for (const DisplayCall& c : Draws()) {
    if (std::find(images.begin(), images.end(), c.Image) != images.end()) draws.push_back(c);
  }
  return draws;
}

}  // namespace cirrolux::test
