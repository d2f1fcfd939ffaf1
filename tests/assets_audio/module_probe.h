#pragma once
// Looks at a written module through two independent players: libxmp, a strict reader, for what the
// file holds, and libopenmpt, the game's player, for how it loads and sounds.
#include <xmp.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cirrolux::test {

// A module loaded by libxmp; Module() is valid only when Loaded().
class XmpModule {
 public:
  explicit XmpModule(const std::vector<uint8_t>& bytes);
  ~XmpModule();
  XmpModule(const XmpModule&) = delete;
  XmpModule& operator=(const XmpModule&) = delete;
  bool Loaded() const { return loaded_; }
  const xmp_module& Module() const { return *info_.mod; }
  // The event in a pattern's row and channel.
  const xmp_event& Event(int pattern, int row, int channel) const;

 private:
  xmp_context context_;
  xmp_module_info info_{};
  bool loaded_ = false;
};

struct OpenmptReport {
  bool Loaded = false;
  std::vector<std::string> Messages;  // everything the library logged while loading
  std::string Warnings;               // the load warnings it keeps with the module
  double DurationSeconds = 0;
};
OpenmptReport LoadWithOpenmpt(const std::vector<uint8_t>& bytes);

// Renders the module in mono from its start, going round its loop as often as needed.
std::vector<float> RenderMono(const std::vector<uint8_t>& bytes, int rate, double seconds);

// Renders the module as the game's music library does (16-bit interleaved stereo, no dither),
// from its start, going round its loop as often as needed.
std::vector<int16_t> RenderStereo16(const std::vector<uint8_t>& bytes, int rate, double seconds);

// The fundamental of a steady tone from its rising zero crossings, in Hz.
double MeasurePitch(const std::vector<float>& samples, int rate);

// Root mean square level of samples [from, from + count).
double Rms(const std::vector<float>& samples, size_t from, size_t count);

}  // namespace cirrolux::test
