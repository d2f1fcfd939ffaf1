#pragma once
// A tiny XM module for the sound tests: one pattern on two channels, one short looped square-wave
// sample. The note starts at row 0 and is silenced at `soundingRows`, so every pass of the song is
// a burst of tone followed by silence, and a capture shows where each pass begins.
#include <cstdint>
#include <vector>

namespace cirrolux::test {

struct TestTune {
  int Rows = 16;
  int SoundingRows = 8;  // rows 0 .. soundingRows-1 sound, the rest are silent
  int Speed = 3;         // ticks a row
  int Bpm = 125;         // a tick lasts 2.5 / bpm seconds
  double SecondsPerPass() const { return Rows * Speed * 2.5 / Bpm; }
  double SoundingSeconds() const { return SoundingRows * Speed * 2.5 / Bpm; }
};

std::vector<uint8_t> WriteTestTune(const TestTune& tune);

}  // namespace cirrolux::test
