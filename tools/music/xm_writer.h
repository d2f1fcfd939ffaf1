#pragma once
// A small writer of FastTracker 2 extended modules (XM, version 1.04): header, pattern order,
// packed patterns and instruments with delta-encoded 8- or 16-bit samples. It writes what it is
// given and refuses, with std::invalid_argument, anything the format cannot hold.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cirrolux::xm {

inline constexpr uint8_t kNoteOff = 97;  // the key-off "note"
inline constexpr int kMaxChannels = 32;
inline constexpr int kMaxEnvelopePoints = 12;
inline constexpr int kMaxSamplesPerInstrument = 16;

// Note numbers of the format: 1 is C-0, 49 is C-4, 96 is B-7. semitone 0..11 from C.
constexpr uint8_t Note(int octave, int semitone) {
  return static_cast<uint8_t>(1 + octave * 12 + semitone);
}

// The volume-column byte that sets a volume of 0..64.
constexpr uint8_t SetVolume(int volume) { return static_cast<uint8_t>(0x10 + volume); }

// The effect that sets the global volume (the whole module's level) to its parameter, 0..64.
inline constexpr uint8_t kSetGlobalVolume = 0x10;  // "G"

// The effect that sets the channel's panning to its parameter, 0 left .. 255 right.
inline constexpr uint8_t kSetPanning = 0x08;

// One cell of a pattern; 0 in a field means "nothing there".
struct Cell {
  uint8_t Note = 0;        // 1..96, or kNoteOff
  uint8_t Instrument = 0;  // 1..number of instruments
  uint8_t Volume = 0;      // the volume column byte
  uint8_t Effect = 0;
  uint8_t Param = 0;
};

class Pattern {
 public:
  Pattern(int rows, int channels);
  int Rows() const { return rows_; }
  int Channels() const { return channels_; }
  Cell& At(int row, int channel);
  const Cell& At(int row, int channel) const;

 private:
  size_t Index(int row, int channel) const;
  int rows_;
  int channels_;
  std::vector<Cell> cells_;  // row by row
};

struct Envelope {
  bool Enabled = false;
  std::vector<std::pair<uint16_t, uint8_t>> Points;  // (tick, value 0..64), ticks rising
  int Sustain = -1;                                  // point index, -1 for none
  int LoopStart = -1;                                // point indices, -1 for no loop
  int LoopEnd = -1;
};

enum class Loop : uint8_t { None = 0, Forward = 1, PingPong = 2 };

struct Sample {
  std::string Name;             // at most 22 characters
  std::vector<int16_t> Frames;  // the sound, always given at 16 bits
  bool SixteenBit = true;       // false: stored as 8 bits (the top byte of each frame, rounded)
  Loop LoopKind = Loop::None;
  uint32_t LoopStart = 0;   // in frames
  uint32_t LoopLength = 0;  // in frames; more than 0 when looped
  uint8_t Volume = 64;      // 0..64
  int8_t Finetune = 0;      // in 1/128 of a semitone
  uint8_t Panning = 128;    // 0 left .. 255 right
  int8_t RelativeNote = 0;  // semitones added to every note
};

struct Instrument {
  std::string Name;  // at most 22 characters
  std::vector<Sample> Samples;
  std::array<uint8_t, 96> SampleForNote{};  // index into Samples for each of the 96 notes
  Envelope Volume;
  Envelope Panning;
  uint8_t VibratoType = 0;  // 0 sine, 1 square, 2 ramp down, 3 ramp up
  uint8_t VibratoSweep = 0;
  uint8_t VibratoDepth = 0;  // 0..15
  uint8_t VibratoRate = 0;   // 0..63
  uint16_t Fadeout = 0;      // 0..0xFFF: how fast the note fades after key-off
};

struct Module {
  std::string Name;     // at most 20 characters
  std::string Tracker;  // at most 20 characters
  int Channels = 4;     // even, 2..32
  bool LinearFrequencies = true;
  uint16_t Speed = 6;  // ticks a row, 1..31
  uint16_t Bpm = 125;  // 32..255
  uint16_t RestartPosition = 0;
  std::vector<uint8_t> Order;  // pattern numbers, 1..256 entries
  std::vector<Pattern> Patterns;
  std::vector<Instrument> Instruments;
};

std::vector<uint8_t> WriteXm(const Module& module);

// Relative note and finetune that make the note C-4 play a sample at the given rate in frames a
// second (linear frequencies: C-4 plays 8363 frames a second when both are 0), to the nearest
// sixteenth of a semitone.
struct Tuning {
  int8_t RelativeNote = 0;
  int8_t Finetune = 0;
};
Tuning TuningForRate(double framesPerSecondAtC4);

}  // namespace cirrolux::xm
