#pragma once
// How loud a sound is heard: the broadcast K-weighting (a shelf that lifts the presence range and
// a high-pass that drops the lowest bass, as the ear does) and levels over short windows, for
// effects and music alike; plain band levels for what a small speaker or a masking tune leaves.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cirrolux::test {

// One second-order filter section: y = b0 x + b1 x[-1] + b2 x[-2] - a1 y[-1] - a2 y[-2].
struct Biquad {
  double B0, B1, B2, A1, A2;
};

// The K-weighting's two sections (high shelf, then high-pass) for a sample rate.
std::vector<Biquad> KWeighting(int rate);

// A fourth-order Butterworth high-pass at low and low-pass at high.
std::vector<Biquad> BandPass(int rate, double lowHz, double highHz);

// The samples through the sections in turn, each starting at rest.
std::vector<float> Filtered(std::vector<float> samples, const std::vector<Biquad>& sections);

// 16-bit samples as the measures take them: full scale (32768) is 1.
std::vector<float> FromPcm16(const std::vector<int16_t>& samples);

// Each channel's samples, nominally -1..1.
using Channels = std::vector<std::vector<float>>;

// A mono effect as the game's mixer plays it: the same samples on both channels.
Channels BothChannels(const std::vector<float>& mono);

inline constexpr double kWindowSeconds = 0.1;
inline constexpr double kStepSeconds = 0.01;

// The level of every 100 ms window, windows 10 ms apart: 10 log10 of the mean square, summed over
// the channels, in dB relative to a full-scale square wave on one channel (-200 for silence).
std::vector<double> WindowLevels(const Channels& channels, int rate);

// The short-term loudness of every window, in LUFS: the K-weighted window levels less 0.691 dB,
// so that a full-scale 1 kHz sine on both channels reads 0.
std::vector<double> WindowLoudness(const Channels& channels, int rate);

// The largest of the levels.
double Loudest(const std::vector<double>& levels);

// The level whose power is the mean power of the windows: a whole piece's level.
double PowerMean(const std::vector<double>& levels);

// The level that the given fraction (0..1) of the windows do not exceed: 0.95 for a piece's loud
// moments.
double Percentile(std::vector<double> levels, double fraction);

// Where a sound's energy lies: the power-weighted mean, on a scale of octaves, of the centres of
// its octave bands from 125 Hz to 8 kHz (each band's loudest 100 ms window), in Hz.
double OctaveCentroid(const std::vector<float>& mono, int rate);

// The power of a sound at each frequency: Hann-windowed frames of a power of two, half a frame
// apart, each frame's squared FFT magnitudes (Power[i] at i * BinHz).
struct Spectrum {
  double BinHz = 0;
  std::vector<double> Power;
};

// The spectrum of every frame of `frame` samples (a power of two); a sound shorter than a frame
// is measured in one frame padded with silence.
std::vector<Spectrum> FrameSpectra(const std::vector<float>& mono, int rate, size_t frame);

// The mean of spectra of one frame size: where a whole sound's power lies.
Spectrum MeanSpectrum(const std::vector<Spectrum>& spectra);

// The summed power of the bins from lowHz up to (not including) highHz.
double BandPower(const Spectrum& spectrum, double lowHz, double highHz);

// The share (0..1) of the power from fromHz up to toHz that lies below splitHz.
double ShareBelow(const Spectrum& spectrum, double splitHz, double fromHz, double toHz);

// How noise-like a spectrum is from lowHz to highHz: the geometric mean of the bins' power over
// their arithmetic mean. White noise reads about 0.56 in one frame (nearer 1 averaged over many),
// a steady tone nearly 0.
double Flatness(const Spectrum& spectrum, double lowHz, double highHz);

// How alike two channels are: the sum of their products over the square root of the product of
// their powers; 1 for a mono sound on both, 0 for unrelated sounds, -1 for one the other inverted.
double Correlation(const std::vector<float>& left, const std::vector<float>& right);

// A peak magnitude in dB relative to full scale (1.0).
double Dbfs(double peak);

}  // namespace cirrolux::test
