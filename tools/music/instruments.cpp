#include "tools/music/instruments.h"

#include <cmath>
#include <functional>
#include <string>

#include "tools/sound/synth.h"

namespace cirrolux::music {

namespace {

using synth::Buffer;
using synth::kPi;

constexpr double kMiddleC = 261.6255653;  // the pitch of the note C-4
constexpr int kCycleFrames = 128;         // frames in one cycle of a single-cycle wave
constexpr int kDrumRate = 22050;

// A loop of `frames` frames that holds each wave of `cycles` a whole number of times, so that it
// repeats without a seam; several counts give slightly detuned copies that beat gently. Harmonics
// stop at `harmonics` (band-limited, so high notes do not alias) and are smoothed with the Lanczos
// factor against ringing.
std::vector<int16_t> WaveLoop(int frames, const std::vector<int>& cycles,
                              const std::function<double(int)>& weight, int harmonics) {
  Buffer wave(static_cast<size_t>(frames), 0.0);
  for (int c : cycles) {
    const double phase = 0.7 * c;  // detuned copies start apart so they do not add up at frame 0
    for (int k = 1; k <= harmonics; ++k) {
      const double x = kPi * k / (harmonics + 1);
      const double sigma = std::sin(x) / x;
      const double a = weight(k) * sigma;
      if (a == 0) continue;
      for (int i = 0; i < frames; ++i) {
        wave[static_cast<size_t>(i)] += a * std::sin(2 * kPi * k * c * i / frames + k * phase);
      }
    }
  }
  synth::Normalize(wave, 0.9);
  return synth::ToInt16(wave);
}

// A looped sample that plays C-4 at the pitch of middle C when one loop holds `cyclesPerLoop`
// cycles of the nominal wave.
xm::Sample LoopedSample(const std::string& name, std::vector<int16_t> frames, double cyclesPerLoop,
                        uint8_t panning) {
  xm::Sample sample;
  sample.Name = name;
  const auto loop = static_cast<uint32_t>(frames.size());
  sample.Frames = std::move(frames);
  sample.LoopKind = xm::Loop::Forward;
  sample.LoopStart = 0;
  sample.LoopLength = loop;
  sample.Panning = panning;
  const xm::Tuning tuning = xm::TuningForRate(kMiddleC * loop / cyclesPerLoop);
  sample.RelativeNote = tuning.RelativeNote;
  sample.Finetune = tuning.Finetune;
  return sample;
}

// A one-shot drum sample, played at its own rate by the note C-4.
xm::Sample DrumSample(const std::string& name, const Buffer& sound, int rate, bool sixteenBit,
                      uint8_t panning) {
  xm::Sample sample;
  sample.Name = name;
  sample.Frames = synth::ToInt16(sound);
  sample.SixteenBit = sixteenBit;
  sample.Panning = panning;
  const xm::Tuning tuning = xm::TuningForRate(rate);
  sample.RelativeNote = tuning.RelativeNote;
  sample.Finetune = tuning.Finetune;
  return sample;
}

xm::Envelope VolumeEnvelope(std::vector<std::pair<uint16_t, uint8_t>> points, int sustain) {
  xm::Envelope envelope;
  envelope.Enabled = true;
  envelope.Points = std::move(points);
  envelope.Sustain = sustain;
  return envelope;
}

xm::Instrument Tonal(const std::string& name, xm::Sample sample, xm::Envelope volume,
                     uint16_t fadeout) {
  xm::Instrument instrument;
  instrument.Name = name;
  instrument.Samples.push_back(std::move(sample));
  instrument.Volume = std::move(volume);
  instrument.Fadeout = fadeout;
  return instrument;
}

xm::Instrument Drum(const std::string& name, xm::Sample sample) {
  xm::Instrument instrument;
  instrument.Name = name;
  instrument.Samples.push_back(std::move(sample));
  return instrument;
}

double Seconds(size_t frame, int rate) { return static_cast<double>(frame) / rate; }

// A sine falling fast in pitch with a click on top: the kick drum.
Buffer Kick(synth::Noise& noise) {
  Buffer out(synth::Frames(0.3, kDrumRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i, kDrumRate);
    phase += 2 * kPi * (46.0 + 120.0 * std::exp(-t / 0.035)) / kDrumRate;
    out[i] = std::sin(phase) * std::exp(-t / 0.11) + noise.Next() * 0.25 * std::exp(-t / 0.0015);
  }
  synth::Normalize(out, 0.95);
  synth::Fade(out, 0.0, 0.03, kDrumRate);
  return out;
}

// A rattle of bright noise over a short drum tone: the snare.
Buffer Snare(synth::Noise& noise) {
  Buffer out(synth::Frames(0.22, kDrumRate));
  synth::Filter rattle;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i, kDrumRate);
    const double wires = rattle.Process(noise.Next(), 3500, 0.6).Band * 1.6 * std::exp(-t / 0.055);
    const double skin =
        (std::sin(2 * kPi * 185 * t) + 0.5 * std::sin(2 * kPi * 330 * t)) * std::exp(-t / 0.035);
    out[i] = wires + 0.6 * skin;
  }
  synth::Normalize(out, 0.95);
  synth::Fade(out, 0.0, 0.03, kDrumRate);
  return out;
}

// High-passed noise, closed short or left open to ring.
Buffer HiHat(synth::Noise& noise, double seconds, double decay) {
  const int rate = synth::kRate;
  Buffer out(synth::Frames(seconds, rate));
  synth::Filter metal;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] =
        metal.Process(noise.Next(), 7500, 0.9, rate).High * std::exp(-Seconds(i, rate) / decay);
  }
  synth::Normalize(out, 0.95);
  synth::Fade(out, 0.0, seconds * 0.3, rate);
  return out;
}

}  // namespace

std::vector<xm::Instrument> MakeInstruments() {
  // Harmonic weights of the waves.
  const auto pulse = [](int k) { return std::sin(kPi * k * 0.3) / k; };  // 30 % duty
  const auto saw = [](int k) { return 1.0 / k; };
  const auto square = [](int k) { return k % 2 ? 1.0 / k : 0.0; };
  const auto triangle = [](int k) { return k % 2 ? 1.0 / (k * k) : 0.25 / (k * k); };
  const auto round = [](int k) { return 1.0 / std::pow(k, 1.6); };

  // The parts are spread across the stereo field (the lead a little left, the pluck left, the
  // keys and the echo right), so that notes struck together do not all add up on both sides.
  std::vector<xm::Instrument> instruments;
  const std::vector<int16_t> pulseWave = WaveLoop(kCycleFrames, {1}, pulse, 14);
  xm::Instrument lead = Tonal("lead", LoopedSample("pulse", pulseWave, 1, 108),
                              VolumeEnvelope({{0, 40}, {2, 64}, {12, 50}, {40, 44}}, 3), 0x500);
  lead.VibratoType = 0;
  lead.VibratoSweep = 24;
  lead.VibratoDepth = 3;
  lead.VibratoRate = 24;
  xm::Instrument echo = lead;
  echo.Name = "echo";
  echo.Samples[0].Panning = 200;
  echo.Volume = VolumeEnvelope({{0, 30}, {3, 56}, {14, 44}, {40, 40}}, 3);
  instruments.push_back(std::move(lead));
  instruments.push_back(std::move(echo));

  instruments.push_back(
      Tonal("pluck", LoopedSample("saw", WaveLoop(kCycleFrames, {1}, saw, 24), 1, 64),
            VolumeEnvelope({{0, 64}, {4, 40}, {14, 18}, {30, 6}, {50, 0}}, -1), 0x800));
  instruments.push_back(
      Tonal("keys", LoopedSample("square", WaveLoop(kCycleFrames, {1}, square, 9), 1, 192),
            VolumeEnvelope({{0, 64}, {3, 44}, {9, 16}, {16, 0}}, -1), 0x800));
  // Three copies a few cents apart in one loop of 96 nominal cycles.
  instruments.push_back(
      Tonal("pad", LoopedSample("chorus", WaveLoop(64 * 96, {95, 96, 97}, triangle, 8), 96, 128),
            VolumeEnvelope({{0, 0}, {10, 40}, {25, 48}, {60, 44}}, 3), 0x200));
  instruments.push_back(Tonal("bass",
                              LoopedSample("round", WaveLoop(kCycleFrames, {1}, round, 20), 1, 128),
                              VolumeEnvelope({{0, 64}, {6, 52}, {20, 42}, {60, 34}}, 3), 0xC00));

  synth::Noise noise(0xD2C5);
  instruments.push_back(Drum("kick", DrumSample("kick", Kick(noise), kDrumRate, true, 128)));
  instruments.push_back(Drum("snare", DrumSample("snare", Snare(noise), kDrumRate, true, 124)));
  instruments.push_back(
      Drum("hat", DrumSample("hat", HiHat(noise, 0.07, 0.018), synth::kRate, false, 150)));
  instruments.push_back(
      Drum("open hat", DrumSample("open hat", HiHat(noise, 0.32, 0.1), synth::kRate, false, 150)));
  return instruments;
}

}  // namespace cirrolux::music
