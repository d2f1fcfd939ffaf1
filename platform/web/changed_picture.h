#pragma once
// Whether a frame differs from the one the canvas shows. A page pays for every picture it hands
// the browser (the copy into the canvas and the compositor's pass), while most of a game's frames
// repeat the one before: between the motion ticks nothing moves unless the player does.
#include <cstdint>
#include <span>
#include <vector>

namespace cirrolux {

class ChangedPicture {
 public:
  // True when `pixels` differ from the picture last taken (or there is none); the picture is then
  // kept as the one shown.
  bool Take(std::span<const uint16_t> pixels);
  // The canvas was drawn by other means (the splash, a cleared page): the next picture is new.
  void Forget() { shown_.clear(); }

 private:
  std::vector<uint16_t> shown_;
};

}  // namespace cirrolux
