/*
 * Measures sounds for the audio tests along two paths. Filter sections (K-weighting, Butterworth
 * band-passes) run through Filtered, and the output is cut into 100 ms windows whose levels come
 * from per-channel running sums of squares. Loudest, PowerMean and Percentile then summarise those
 * levels, and OctaveCentroid chains the whole path per octave band. Separately, mono samples are
 * cut into Hann-windowed, half-overlapping frames and transformed by an in-place FFT, and the
 * spectra are averaged and summed over bin ranges.
 */
#include "tests/assets_audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

namespace cirrolux::test {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Stands in for the level of zero power, where log10 would give minus infinity.
constexpr double kSilence = -200;

// Second-order Butterworth-family sections (the audio cookbook's forms), normalised by a0.
Biquad HighPass(int rate, double hz, double q) {
  // The cutoff in radians per sample: 1000 Hz at 44100 gives about 0.1425. Dividing every
  // coefficient by a0 lets Filtered take a0 as 1.
  const double w = 2 * kPi * hz / rate;
  const double c = std::cos(w);
  const double alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

Biquad LowPass(int rate, double hz, double q) {
  const double w = 2 * kPi * hz / rate;
  const double c = std::cos(w);
  const double alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  // Only the numerator differs from HighPass: at DC this section's gain works out to exactly 1,
  // where HighPass's is 0.
  return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// The Q of the two sections of a fourth-order Butterworth filter.
constexpr double kButterworthQ[] = {0.54119610, 1.30656296};

// An in-place radix-2 FFT; the size is a power of two.
void Fft(std::vector<std::complex<double>>& x) {
  const size_t n = x.size();
  // Bit-reversal permutation: j is i with its bits reversed, advanced by a reversed increment, and
  // swapping only when i < j swaps each pair once. For n = 8, 1 pairs with 4 and 3 with 6.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; (j & bit) != 0u; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Butterflies of doubling length; the twiddle w is stepped by multiplying, and the result is
  // left unscaled.
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (size_t at = 0; at < n; at += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> a = x[at + k];
        const std::complex<double> b = w * x[at + k + len / 2];
        x[at + k] = a + b;
        x[at + k + len / 2] = a - b;
        w *= step;
      }
    }
  }
}

// The bins from lowHz up to (not including) highHz, clamped to the spectrum.
std::pair<size_t, size_t> Bins(const Spectrum& spectrum, double lowHz, double highHz) {
  // Each bound becomes ceil(hz / BinHz), capped at the bin count: with BinHz 10.77, 950 to 1050 Hz
  // covers bins 89 to 97.
  const auto bin = [&](double hz) {
    return std::min(spectrum.Power.size(),
                    static_cast<size_t>(std::max(0.0, std::ceil(hz / spectrum.BinHz))));
  };
  return {bin(lowHz), bin(highHz)};
}

}  // namespace

std::vector<float> FromPcm16(const std::vector<int16_t>& samples) {
  std::vector<float> out;
  out.reserve(samples.size());
  for (int16_t v : samples) out.push_back(static_cast<float>(v) / 32768.0f);
  return out;
}

std::vector<Biquad> KWeighting(int rate) {
  // The analogue prototypes behind the standard's 48 kHz coefficients, taken to any rate by the
  // bilinear transform with the cutoff pre-warped.
  constexpr double kShelfHz = 1681.974450955533;
  constexpr double kShelfGainDb = 3.999843853973347;
  constexpr double kShelfQ = 0.7071752369554196;
  constexpr double kShelfBandRatio = 0.4996667741545416;
  constexpr double kHighPassHz = 38.13547087602444;
  constexpr double kHighPassQ = 0.5003270373238773;
  // Pre-warping with tan(pi f / rate) keeps the shelf's corner at the prototype's frequency at any
  // rate; vh is the shelf's linear gain, about 1.585.
  double k = std::tan(kPi * kShelfHz / rate);
  const double vh = std::pow(10.0, kShelfGainDb / 20);
  const double vb = std::pow(vh, kShelfBandRatio);
  double a0 = 1 + k / kShelfQ + k * k;
  const Biquad shelf = {(vh + vb * k / kShelfQ + k * k) / a0, 2 * (k * k - vh) / a0,
                        (vh - vb * k / kShelfQ + k * k) / a0, 2 * (k * k - 1) / a0,
                        (1 - k / kShelfQ + k * k) / a0};
  k = std::tan(kPi * kHighPassHz / rate);
  a0 = 1 + k / kHighPassQ + k * k;
  // The numerator stays unnormalised, so this section's gain at half the sample rate is a0, about
  // 1.005 at 48 kHz.
  const Biquad highPass = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / kHighPassQ + k * k) / a0};
  return {shelf, highPass};
}

std::vector<Biquad> BandPass(int rate, double lowHz, double highHz) {
  std::vector<Biquad> sections;
  for (double q : kButterworthQ) sections.push_back(HighPass(rate, lowHz, q));
  for (double q : kButterworthQ) sections.push_back(LowPass(rate, highHz, q));
  return sections;
}

std::vector<float> Filtered(std::vector<float> samples, const std::vector<Biquad>& sections) {
  for (const Biquad& f : sections) {
    // State resets per section, so each section filters the previous one's whole output from rest.
    double x1 = 0;
    double x2 = 0;
    double y1 = 0;
    double y2 = 0;
    for (float& v : samples) {
      const double x = v;
      const double y = f.B0 * x + f.B1 * x1 + f.B2 * x2 - f.A1 * y1 - f.A2 * y2;
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      v = static_cast<float>(y);
    }
  }
  return samples;
}

Channels BothChannels(const std::vector<float>& mono) { return {mono, mono}; }

std::vector<double> WindowLevels(const Channels& channels, int rate) {
  // At 44100 Hz, 4410 and 441 samples.
  const size_t window = static_cast<size_t>(std::lround(kWindowSeconds * rate));
  const size_t step = static_cast<size_t>(std::lround(kStepSeconds * rate));
  size_t length = 0;
  // Shorter channels count as zeros up to the longest.
  for (const auto& c : channels) length = std::max(length, c.size());
  // Running sums of the squares, so that each window costs two look-ups a channel.
  std::vector<std::vector<double>> sums;
  for (const auto& c : channels) {
    std::vector<double> sum(length + 1, 0.0);
    for (size_t i = 0; i < length; ++i)
      sum[i + 1] = sum[i] + (i < c.size() ? double(c[i]) * c[i] : 0);
    sums.push_back(std::move(sum));
  }
  std::vector<double> levels;
  // A sound shorter than a window is measured in one window that holds it and silence after it.
  for (size_t at = 0; at == 0 || at + window <= length; at += step) {
    const size_t end = std::min(at + window, length);
    double power = 0;
    // Dividing by the full window even where it is cut short pads the sound with silence, and
    // channel powers add: two equal channels read 3 dB over one.
    for (const auto& sum : sums) power += (sum[end] - sum[at]) / static_cast<double>(window);
    levels.push_back(power > 0 ? 10 * std::log10(power) : kSilence);
  }
  return levels;
}

std::vector<double> WindowLoudness(const Channels& channels, int rate) {
  Channels weighted;
  const std::vector<Biquad> k = KWeighting(rate);
  for (const auto& c : channels) weighted.push_back(Filtered(c, k));
  std::vector<double> levels = WindowLevels(weighted, rate);
  // Silent windows thus read -200.691, not kSilence.
  for (double& l : levels) l -= 0.691;
  return levels;
}

double Loudest(const std::vector<double>& levels) {
  return levels.empty() ? kSilence : *std::max_element(levels.begin(), levels.end());
}

double PowerMean(const std::vector<double>& levels) {
  double power = 0;
  // {0, -200} averages 1 and 1e-20 to about 0.5, giving -3.01; an empty list gives kSilence.
  for (double l : levels) power += std::pow(10.0, l / 10) / static_cast<double>(levels.size());
  return power > 0 ? 10 * std::log10(power) : kSilence;
}

double Percentile(std::vector<double> levels, double fraction) {
  if (levels.empty()) return kSilence;
  std::sort(levels.begin(), levels.end());
  // Rounded nearest rank: 0.95 of 100 levels gives position 94.05, taking the 95th smallest.
  const double at = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(levels.size() - 1);
  return levels[static_cast<size_t>(std::lround(at))];
}

double OctaveCentroid(const std::vector<float>& mono, int rate) {
  double power = 0;
  double octaves = 0;
  for (double centre = 125; centre <= 8000; centre *= 2) {
    const double level = Loudest(WindowLevels(
        {Filtered(mono, BandPass(rate, centre / std::sqrt(2.0), centre * std::sqrt(2.0)))}, rate));
    // Each band's power weights log2 of its centre: equal power at 250 and 2000 Hz averages 7.97
    // and 10.97 to 9.47, about 707 Hz.
    const double p = std::pow(10.0, level / 10);
    power += p;
    octaves += p * std::log2(centre);
  }
  return power > 0 ? std::pow(2.0, octaves / power) : 0;
}

std::vector<Spectrum> FrameSpectra(const std::vector<float>& mono, int rate, size_t frame) {
  std::vector<Spectrum> spectra;
  // at == 0 forces one frame, and a trailing partial frame is dropped. 4410 samples with frame
  // 1024 give starts 0 to 3072, seven frames.
  for (size_t at = 0; at == 0 || at + frame <= mono.size(); at += frame / 2) {
    std::vector<std::complex<double>> x(frame);
    // Samples past the end stay zero, padding a short sound with silence.
    for (size_t i = 0; i < frame && at + i < mono.size(); ++i) {
      const double hann =
          0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / static_cast<double>(frame));
      x[i] = hann * mono[at + i];
    }
    Fft(x);
    Spectrum s;
    s.BinHz = static_cast<double>(rate) / static_cast<double>(frame);
    // For real input the bins above frame/2 mirror these; frame 4096 at 44100 keeps 2049 bins
    // 10.77 Hz apart.
    for (size_t i = 0; i <= frame / 2; ++i) s.Power.push_back(std::norm(x[i]));
    spectra.push_back(std::move(s));
  }
  return spectra;
}

Spectrum MeanSpectrum(const std::vector<Spectrum>& spectra) {
  Spectrum mean;
  // Empty input gives BinHz 0 and no bins; every spectrum needs at least as many bins as the
  // first.
  if (spectra.empty()) return mean;
  mean.BinHz = spectra.front().BinHz;
  mean.Power.assign(spectra.front().Power.size(), 0.0);
  for (const Spectrum& s : spectra) {
    for (size_t i = 0; i < mean.Power.size(); ++i) {
      mean.Power[i] += s.Power[i] / static_cast<double>(spectra.size());
    }
  }
  return mean;
}

double BandPower(const Spectrum& spectrum, double lowHz, double highHz) {
  const auto [from, to] = Bins(spectrum, lowHz, highHz);
  double power = 0;
  for (size_t i = from; i < to; ++i) power += spectrum.Power[i];
  return power;
}

double ShareBelow(const Spectrum& spectrum, double splitHz, double fromHz, double toHz) {
  // Both band powers start at fromHz, so the share is within fromHz to toHz; no power there gives
  // 0.
  const double whole = BandPower(spectrum, fromHz, toHz);
  return whole > 0 ? BandPower(spectrum, fromHz, splitHz) / whole : 0;
}

double Flatness(const Spectrum& spectrum, double lowHz, double highHz) {
  const auto [from, to] = Bins(spectrum, lowHz, highHz);
  double logSum = 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) {
    // A floor far below any sound keeps an empty bin from sending the mean to zero at once.
    const double p = spectrum.Power[i] + 1e-20;
    logSum += std::log(p);
    sum += p;
  }
  // An empty bin range returns 0 here rather than dividing by n = 0.
  if (to <= from || sum <= 0) return 0;
  const double n = static_cast<double>(to - from);
  return std::exp(logSum / n) / (sum / n);
}

double Correlation(const std::vector<float>& left, const std::vector<float>& right) {
  double lr = 0;
  double ll = 0;
  double rr = 0;
  // Only the shared length counts; a channel silent there gives 0.
  for (size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
    lr += double(left[i]) * right[i];
    ll += double(left[i]) * left[i];
    rr += double(right[i]) * right[i];
  }
  return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 0;
}

// 0.5 gives about -6.02; zero or negative peaks give kSilence.
double Dbfs(double peak) { return peak > 0 ? 20 * std::log10(peak) : kSilence; }

}  // namespace cirrolux::test
