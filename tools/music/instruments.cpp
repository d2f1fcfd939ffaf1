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
constexpr int kCycleFrames = 64;  // frames in one cycle of a tonal voice (few harmonics: enough)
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

// A sample whose loop of `loopLength` frames from `loopStart` holds `cyclesPerLoop` cycles of the
// nominal wave, tuned so that C-4 plays at the pitch of middle C.
xm::Sample TonalSample(const std::string& name, std::vector<int16_t> frames, uint32_t loopStart,
                       uint32_t loopLength, double cyclesPerLoop, uint8_t panning) {
  xm::Sample sample;
  sample.Name = name;
  sample.Frames = std::move(frames);
  sample.LoopKind = xm::Loop::Forward;
  sample.LoopStart = loopStart;
  sample.LoopLength = loopLength;
  sample.Panning = panning;
  const xm::Tuning tuning = xm::TuningForRate(kMiddleC * loopLength / cyclesPerLoop);
  sample.RelativeNote = tuning.RelativeNote;
  sample.Finetune = tuning.Finetune;
  return sample;
}

// A sample that is one whole loop.
xm::Sample LoopedSample(const std::string& name, std::vector<int16_t> frames, double cyclesPerLoop,
                        uint8_t panning) {
  const auto loop = static_cast<uint32_t>(frames.size());
  return TonalSample(name, std::move(frames), 0, loop, cyclesPerLoop, panning);
}

// Harmonic weights from a list: the k-th harmonic has the k-th weight, those past the end none.
std::function<double(int)> Harmonics(std::vector<double> weights) {
  return [w = std::move(weights)](int k) {
    return k <= static_cast<int>(w.size()) ? w[static_cast<size_t>(k - 1)] : 0.0;
  };
}

// A struck or plucked tone: `attackCycles` cycles in which each harmonic falls from its `bright`
// weight to its `settled` one, the higher the faster (over about `decayCycles` / k cycles for the
// k-th), then one cycle of the settled tone that loops. The volume envelope does the rest of the
// dying away; the bright start is what makes a string or a tine of it.
xm::Sample StruckSample(const std::string& name, int attackCycles, double decayCycles,
                        const std::function<double(int)>& bright,
                        const std::function<double(int)>& settled, int harmonics, uint8_t panning) {
  const int total = (attackCycles + 1) * kCycleFrames;
  const int attackEnd = attackCycles * kCycleFrames;
  Buffer wave(static_cast<size_t>(total), 0.0);
  for (int k = 1; k <= harmonics; ++k) {
    const double x = kPi * k / (harmonics + 1);
    const double sigma = std::sin(x) / x;
    // The fall reaches exactly the settled weight where the loop begins, so the loop is seamless.
    const double whole = attackCycles * k / decayCycles;
    for (int i = 0; i < total; ++i) {
      const double c = static_cast<double>(std::min(i, attackEnd)) / kCycleFrames;
      const double fall =
          (std::exp(-c * k / decayCycles) - std::exp(-whole)) / (1 - std::exp(-whole));
      const double a = settled(k) + (bright(k) - settled(k)) * fall;
      wave[static_cast<size_t>(i)] += sigma * a * std::sin(2 * kPi * k * i / kCycleFrames);
    }
  }
  synth::Normalize(wave, 0.9);
  return TonalSample(name, synth::ToInt16(wave), static_cast<uint32_t>(attackEnd), kCycleFrames, 1,
                     panning);
}

// A flute: a near-sine with a few soft harmonics and the breath around them. The loop holds
// `cycles` cycles; the breath is partials a fraction of the pitch beside each harmonic, with
// random strengths and phases, so it repeats only once a loop and is heard as air, not as a tone.
std::vector<int16_t> BreathLoop(int cycles, synth::Noise& noise) {
  const int frames = cycles * kCycleFrames;
  const double harmonics[] = {1.0, 0.22, 0.1, 0.04, 0.02};
  Buffer wave(static_cast<size_t>(frames), 0.0);
  auto add = [&](int index, double a, double phase) {
    for (int i = 0; i < frames; ++i) {
      wave[static_cast<size_t>(i)] += a * std::sin(2 * kPi * index * i / frames + phase);
    }
  };
  for (int k = 1; k <= 5; ++k) {
    add(k * cycles, harmonics[k - 1], 0);
    for (int j = -5; j <= 5; ++j) {
      if (j == 0) continue;
      add(k * cycles + j,
          0.035 * harmonics[k - 1] * noise.Between(0.3, 1.0) / std::sqrt(std::abs(j)),
          noise.Between(0, 2 * kPi));
    }
  }
  synth::Normalize(wave, 0.9);
  return synth::ToInt16(wave);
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
  const auto triangle = [](int k) { return k % 2 != 0 ? 1.0 / (k * k) : 0.25 / (k * k); };

  // The parts are spread wide across the stereo field (the tune left of centre, its echo and
  // harmony right, the plucked arpeggio left, the keys right; the pad's two chord notes are
  // panned apart by the tune), so that the music is stereo and notes struck together do not all
  // add up on both sides.
  std::vector<xm::Instrument> instruments;
  synth::Noise breath(0xF1A7);
  xm::Instrument lead = Tonal("flute", LoopedSample("breath", BreathLoop(32, breath), 32, 64),
                              VolumeEnvelope({{0, 0}, {4, 52}, {8, 64}, {24, 54}}, 3), 0x400);
  lead.VibratoType = 0;
  lead.VibratoSweep = 40;
  lead.VibratoDepth = 3;
  lead.VibratoRate = 20;
  xm::Instrument echo = lead;
  echo.Name = "flute echo";
  echo.Samples[0].Panning = 200;
  echo.Volume = VolumeEnvelope({{0, 0}, {5, 48}, {10, 56}, {24, 48}}, 3);
  instruments.push_back(std::move(lead));
  instruments.push_back(std::move(echo));

  // A harp-like string plucked near its end: bright, falling fast to a round tone.
  const auto plucked = [](int k) { return std::abs(std::sin(kPi * k * 0.18)) / k; };
  instruments.push_back(
      Tonal("pluck", StruckSample("string", 60, 24, plucked, Harmonics({1.0, 0.2, 0.05}), 20, 32),
            VolumeEnvelope({{0, 64}, {8, 40}, {24, 20}, {60, 8}, {110, 0}}, -1), 0x600));
  // Soft keys: a mellow electric piano, a bell-like tine over a warm tone that soon settles.
  instruments.push_back(
      Tonal("keys",
            StruckSample("tine", 80, 40, Harmonics({1.0, 0.45, 0.15, 0, 0, 0, 0.25}),
                         Harmonics({1.0, 0.12}), 8, 212),
            VolumeEnvelope({{0, 64}, {6, 46}, {30, 28}, {80, 12}, {140, 0}}, -1), 0x600));
  // Three copies a few cents apart in one loop of 96 nominal cycles.
  instruments.push_back(
      Tonal("pad",
            LoopedSample("chorus", WaveLoop(kCycleFrames * 96, {95, 96, 97}, triangle, 8), 96, 128),
            VolumeEnvelope({{0, 0}, {10, 40}, {25, 48}, {60, 44}}, 3), 0x200));
  // A plucked bass: a round tone with a soft thump of harmonics at the start.
  const auto thump = [](int k) { return 1.0 / std::pow(k, 1.6); };
  instruments.push_back(
      Tonal("bass", StruckSample("string bass", 40, 30, thump, Harmonics({1.0, 0.3, 0.1}), 16, 120),
            VolumeEnvelope({{0, 64}, {8, 52}, {40, 38}, {100, 26}}, 3), 0xA00));

  // The accompaniment is kept at 8 bits: played well under the tune, its rounding noise (48 dB
  // under each sample's peak) is lost in the mix, and the file stays small.
  for (const Voice v : {KPluck, KKeys, KPad, KBass})
    instruments[v - 1].Samples[0].SixteenBit = false;

  synth::Noise noise(0xD2C5);
  instruments.push_back(Drum("kick", DrumSample("kick", Kick(noise), kDrumRate, true, 128)));
  instruments.push_back(Drum("snare", DrumSample("snare", Snare(noise), kDrumRate, true, 144)));
  instruments.push_back(
      Drum("hat", DrumSample("hat", HiHat(noise, 0.07, 0.018), synth::kRate, false, 200)));
  instruments.push_back(
      Drum("open hat", DrumSample("open hat", HiHat(noise, 0.32, 0.1), synth::kRate, false, 200)));
  return instruments;
}

}  // namespace cirrolux::music
