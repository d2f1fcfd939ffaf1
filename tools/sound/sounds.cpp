#include "tools/sound/sounds.h"

#include <cmath>

#include "platform/catalogue.h"
#include "tools/sound/synth.h"

namespace cirrolux::sounds {

namespace {

using synth::Buffer;
using synth::Filter;
using synth::Frames;
using synth::kPi;
using synth::kRate;
using synth::Noise;

// A sine oscillator whose frequency may change every frame.
class Sine {
 public:
  double Next(double hz) {
    phase_ += 2 * kPi * hz / kRate;
    if (phase_ > 2 * kPi) phase_ -= 2 * kPi;
    return std::sin(phase_);
  }
  double Phase() const { return phase_; }

 private:
  double phase_ = 0;
};

// A band-limited buzz (all harmonics falling as 1/k) with a moving pitch: the voice of horns,
// squawks and lowing cattle.
class Buzz {
 public:
  double Next(double hz, double rolloff = 1.0) {
    phase_ += 2 * kPi * hz / kRate;
    if (phase_ > 2 * kPi) phase_ -= 2 * kPi;
    double sum = 0;
    for (int k = 1; k * hz < 9000.0; ++k) sum += std::sin(k * phase_) / std::pow(k, rolloff);
    return sum;
  }

 private:
  double phase_ = 0;
};

double Seconds(size_t frame) { return static_cast<double>(frame) / kRate; }

// The ambience plays quietly in the distance, well under the effects of play: peaks that put each
// sound at about the same loudness, the cuckoo and the cow a little under it, since their steady
// calls fill a moment most (the empty click must stand 5 dB over every moment of them).
constexpr double kBirdsongPeak = -17.6;
constexpr double kWindPeak = -12.4;
constexpr double kCuckooPeak = -20.0;
constexpr double kCowPeak = -13.5;
constexpr double kWoodpeckerPeak = -10.2;

// Rings at a few partials from the moment it is struck; ratios and weights shape the material.
Buffer Strike(double seconds, double hz, const std::vector<double>& ratios,
              const std::vector<double>& weights, double decay) {
  Buffer out(Frames(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    double v = 0;
    for (size_t p = 0; p < ratios.size(); ++p) {
      v += weights[p] * std::sin(2 * kPi * hz * ratios[p] * t) *
           std::exp(-t * (1.0 + 0.6 * static_cast<double>(p)) / decay);
    }
    out[i] = v;
  }
  // A struck thing starts within a millisecond and must not be cut off while it still rings.
  synth::Fade(out, 0.001, seconds * 0.25);
  return out;
}

// A burst of noise through a band-pass, dying away at once: the snap of a mechanism.
Buffer Snap(Noise& noise, double seconds, double hz, double q, double decay) {
  Buffer out(Frames(seconds));
  Filter filter;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = filter.Process(noise.Next(), hz, q).Band * std::exp(-Seconds(i) / decay);
  }
  return out;
}

// Puts a sound in the open air far away: a little dull, with a short tail of echoes.
Buffer Distant(const Buffer& dry, double wet) {
  const size_t delays[] = {Frames(0.0297), Frames(0.0371), Frames(0.0411), Frames(0.0437)};
  Buffer out(dry.size() + Frames(0.35), 0.0);
  synth::MixInto(out, dry, 0);
  Buffer tail(out.size(), 0.0);
  for (size_t d : delays) {
    Buffer comb(out.size(), 0.0);
    for (size_t i = 0; i < comb.size(); ++i) {
      const double in = i < dry.size() ? dry[i] : 0.0;
      comb[i] = in + (i >= d ? 0.72 * comb[i - d] : 0.0);
    }
    synth::MixInto(tail, comb, 0, 0.25);
  }
  synth::Smooth dull;
  synth::Smooth dullTail;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = dull.Process(out[i], 3500) + wet * dullTail.Process(tail[i], 2500);
  }
  return out;
}

// Rounds off the sharpest peaks (a soft clip; `drive` over 1 rounds harder), so that a short,
// snappy sound is loud without a peak far above its body.
void RoundOff(Buffer& buffer, double drive) {
  synth::Normalize(buffer, 1.0);
  for (double& v : buffer) v = std::tanh(drive * v);
}

// Scales the sound to its peak level in dB below full scale, fades its ends and rounds it to
// 16 bits. The peaks set the mix: the effects of play leave room for each other and the music.
PcmSound Finish(Buffer buffer, double fadeIn, double fadeOut, double peakDb) {
  synth::Fade(buffer, fadeIn, fadeOut);
  synth::Normalize(buffer, std::pow(10.0, peakDb / 20));
  return synth::ToPcm(buffer);
}

// A shot: a crack and a noise blast with an instant attack, its brightness closing within a
// quarter second, with a boom in the low middle (100 to 300 Hz, what a small speaker still plays
// of it) over a deep thump; then the report rolls back from the hills: two echoes and a dull
// rumble that carry it on for half a second, under the burst but over the music.
PcmSound Shot() {
  Noise noise(0x5407);
  const double length = 0.66;
  const double burstLength = 0.3;
  Buffer out(Frames(burstLength));
  Filter blastTone;
  Filter boomTone;
  Sine thump;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double n = noise.Next();
    const double cutoff = 300.0 + 7000.0 * std::exp(-t / 0.035);
    const double blast = blastTone.Process(n, cutoff, 0.9).Low * std::exp(-t / 0.03) * 2.0;
    const double crack = n * std::exp(-t / 0.003) * 0.4;
    const double boom = boomTone.Process(n, 170.0, 1.2).Band * std::exp(-t / 0.05) * 4.0;
    const double low = thump.Next(55.0 + 150.0 * std::exp(-t / 0.03)) * std::exp(-t / 0.05);
    // The first moments stand out; the body that follows sits a little lower, leaving room for
    // the hit that the shot may bring.
    const double settle = 0.8 + 0.2 * std::exp(-t / 0.012);
    out[i] = settle * std::tanh(1.3 * (blast + crack + boom + 0.8 * low));
  }
  // The echoes: the first moments again, dulled by the distance, the farther hill duller still.
  const Buffer burst = out;
  out.resize(Frames(length), 0.0);
  struct Hill {
    double At, Gain, DullHz;
  };
  for (const Hill& hill : {Hill{0.27, 0.25, 1400}, Hill{0.41, 0.25, 900}}) {
    Buffer echo(Frames(0.2));
    synth::Smooth distance;
    synth::Smooth distanceAgain;
    for (size_t i = 0; i < echo.size(); ++i) {
      echo[i] = distanceAgain.Process(distance.Process(burst[i], hill.DullHz), hill.DullHz);
    }
    synth::MixInto(out, echo, Frames(hill.At), hill.Gain);
  }
  // The rumble of the report rolling round the valley, swelling in with the first echo.
  Filter valley;
  for (size_t i = Frames(0.27); i < out.size(); ++i) {
    const double t = Seconds(i) - 0.27;
    const double envelope = (1.0 - std::exp(-t / 0.03)) * std::exp(-t / 0.22);
    out[i] += 1.6 * envelope * valley.Process(noise.Next(), 600, 0.8).Low;
  }
  return Finish(out, 0.0005, 0.06, -6.0);
}

// A metallic click: a bright snap with an inharmonic ring that carries it over the music.
Buffer MetalClick(Noise& noise, double hz, double gain) {
  Buffer click =
      Strike(0.11, hz, {1.0, 1.47, 2.09, 2.71, 3.37}, {1.0, 0.7, 0.5, 0.35, 0.25}, 0.045);
  synth::MixInto(click, Snap(noise, 0.02, 6000, 1.0, 0.0015), 0, 1.2);
  for (double& v : click) v *= gain;
  return click;
}

// Two short metallic clicks with the soft scrape of the magazine sliding home between them.
PcmSound Reload() {
  Noise noise(0x7E10);
  Buffer out;
  synth::MixInto(out, MetalClick(noise, 2350, 0.8), 0);
  Buffer slide(Frames(0.07));
  Filter scrape;
  for (size_t i = 0; i < slide.size(); ++i) {
    const double t = Seconds(i);
    slide[i] = scrape.Process(noise.Next(), 1800 + 9000 * t, 2.0).Band * std::sin(kPi * t / 0.07);
  }
  synth::MixInto(out, slide, Frames(0.06), 0.6);
  synth::MixInto(out, MetalClick(noise, 1780, 1.0), Frames(0.15));
  out.resize(Frames(0.26), 0.0);
  return Finish(out, 0.0005, 0.02, -5.0);
}

// One dry click, no ring: the trigger falls on nothing. Its snap lies at 2 to 5 kHz, above the
// bulk of the music and of the birdsong, so it is heard over both. A low thunk of the hammer
// (140 Hz) lands a moment after it and gives it the weight that carries it over the loudest
// moments of the countryside, a cow's low moo say; coming after the snap, it adds nothing to the
// snap's peak. Rounded off a little, the click stays loud without a sharp peak.
PcmSound Empty() {
  Noise noise(0xE3);
  Buffer out = Snap(noise, 0.07, 3000, 2.5, 0.012);
  synth::MixInto(out, Snap(noise, 0.05, 2600, 2.0, 0.008), Frames(0.006), 0.7);
  synth::MixInto(out, Strike(0.07, 2900, {1.0, 1.48}, {0.2, 0.1}, 0.015), 0);
  synth::MixInto(out, Strike(0.09, 140, {1.0, 2.1}, {0.29, 0.08}, 0.03), Frames(0.02));
  RoundOff(out, 1.8);
  return Finish(out, 0.0005, 0.015, -5.5);
}

// One chirp: a sine sweeping from `from` to `to` Hz, swelling and fading over its length.
Buffer Chirp(double seconds, double from, double to) {
  Buffer out(Frames(seconds));
  Sine tone;
  Sine overtone;
  for (size_t i = 0; i < out.size(); ++i) {
    const double x = Seconds(i) / seconds;
    const double hz = from * std::pow(to / from, x);
    const double shape = std::pow(std::sin(kPi * x), 2);
    out[i] = shape * (tone.Next(hz) + 0.12 * overtone.Next(2 * hz));
  }
  return out;
}

// A songbird nearby: three rising "tsip"s, a quick falling trill and a long swoop, answered by a
// second bird farther off.
PcmSound Birdsong() {
  Noise noise(0xB12D);
  Buffer near;
  double at = 0.02;
  for (int i = 0; i < 3; ++i) {
    synth::MixInto(near, Chirp(0.05, 3100 + 150 * i, 5200), Frames(at), 0.8 + 0.1 * i);
    at += 0.11;
  }
  at += 0.08;
  for (int i = 0; i < 7; ++i) {
    synth::MixInto(near, Chirp(0.035, 5600 - 60 * i, 3900 + noise.Between(-150, 150)), Frames(at),
                   0.55);
    at += 0.048;
  }
  synth::MixInto(near, Chirp(0.19, 6100, 2600), Frames(at + 0.03), 0.65);
  Buffer song = Distant(near, 0.25);
  const double answer = at + 0.45;
  Buffer far;
  synth::MixInto(far, Chirp(0.07, 2900, 4300), 0);
  synth::MixInto(far, Chirp(0.07, 2900, 4300), Frames(0.12));
  synth::MixInto(far, Chirp(0.12, 4500, 3000), Frames(0.24));
  synth::MixInto(song, Distant(far, 0.5), Frames(answer), 0.35);
  return Finish(song, 0.005, 0.05, kBirdsongPeak);
}

// Wind: noise through a slowly wandering band, swelling in a gust and dying away, with a faint
// whistle riding on top.
PcmSound Wind() {
  Noise noise(0x3121D);
  const double length = 3.4;
  Buffer out(Frames(length));
  Filter rush;
  Filter whistle;
  synth::Smooth pink;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double x = t / length;
    const double swell =
        std::pow(std::sin(kPi * x), 1.6) * (1.0 + 0.25 * std::sin(2 * kPi * 0.9 * t));
    const double n = pink.Process(noise.Next(), 1200);
    const double band = rush.Process(n, 380 + 260 * std::sin(2 * kPi * 0.23 * t + 0.5), 1.1).Band;
    const double tone = whistle.Process(n, 820 + 300 * std::sin(2 * kPi * 0.31 * t) * x, 9.0).Band;
    out[i] = swell * (band + 0.35 * tone * swell);
  }
  return Finish(out, 0.01, 0.05, kWindPeak);
}

// One hollow note of a cuckoo's call, sliding from a little above its pitch to a little below.
Buffer CuckooNote(double seconds, double hz) {
  constexpr double kSlide = 0.0116;  // 20 cents either side
  Buffer out(Frames(seconds));
  Sine tone;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double attack = std::min(1.0, t / 0.018);
    const double release = std::min(1.0, (seconds - t) / 0.07);
    const double s = tone.Next(hz * (1.0 + kSlide * (1.0 - 2.0 * t / seconds)));
    out[i] = attack * release * (s + 0.06 * std::sin(3 * tone.Phase()));
  }
  return out;
}

// A cuckoo in the woods, calling twice: E falling to C, in the key of the music.
PcmSound Cuckoo() {
  constexpr double kE5 = 659.26;
  constexpr double kC5 = 523.25;
  Buffer call;
  for (double at : {0.0, 0.78}) {
    synth::MixInto(call, CuckooNote(0.17, kE5), Frames(at + 0.01));
    synth::MixInto(call, CuckooNote(0.3, kC5), Frames(at + 0.27), 0.9);
  }
  return Finish(Distant(call, 0.45), 0.005, 0.06, kCuckooPeak);
}

// A cow lowing across the fields: a buzzing voice through two moving vowel formants.
PcmSound Cow() {
  const double length = 1.55;
  Buffer voice(Frames(length));
  Buzz source;
  Filter first;
  Filter second;
  Sine vibrato;
  for (size_t i = 0; i < voice.size(); ++i) {
    const double t = Seconds(i);
    const double x = t / length;
    const double pitch =
        (x < 0.25 ? 100 + 140 * x : 135 - 45 * (x - 0.25)) * (1.0 + 0.012 * vibrato.Next(5.5));
    const double opening = std::sin(kPi * std::min(1.0, x * 1.4));
    const double s = source.Next(pitch, 1.2);
    const double f1 = first.Process(s, 300 + 450 * opening, 5.0).Band;
    const double f2 = second.Process(s, 750 + 450 * opening, 6.0).Band;
    const double envelope = std::min(1.0, t / 0.22) * std::min(1.0, (length - t) / 0.4);
    voice[i] = envelope * (f1 + 0.6 * f2);
  }
  return Finish(Distant(voice, 0.55), 0.01, 0.08, kCowPeak);
}

// A woodpecker drumming on a hollow branch a little way off, dying away at the end.
PcmSound Woodpecker() {
  Noise noise(0x40D);
  Buffer roll;
  const int knocks = 17;
  for (int k = 0; k < knocks; ++k) {
    Buffer knock = Snap(noise, 0.03, 1250, 6.0, 0.006);
    synth::MixInto(knock, Strike(0.03, 640, {1.0, 2.3}, {0.5, 0.2}, 0.008), 0);
    const double gain = 1.0 - 0.5 * std::pow(static_cast<double>(k) / knocks, 2.0);
    synth::MixInto(roll, knock, Frames(0.01 + k * (0.055 + 0.0008 * k)), gain);
  }
  // The wood dulls each knock's first instant: its peaks stay under the shot's.
  RoundOff(roll, 2.5);
  return Finish(Distant(roll, 0.4), 0.002, 0.06, kWoodpeckerPeak);
}

// The countdown: a short, bright pip at C7, high above the woodpecker's knocking so the two are
// never taken for each other.
PcmSound CountdownTick() {
  Noise noise(0x71C);
  Buffer out = Strike(0.09, 2093.0, {1.0, 2.0, 3.0}, {1.0, 0.2, 0.06}, 0.028);
  synth::MixInto(out, Snap(noise, 0.01, 6000, 1.2, 0.0008), 0, 0.4);
  return Finish(out, 0.0005, 0.03, -9.0);
}

// A camera shutter: the blades snap open, the curtain whirs across and, a moment later, the
// blades shut. Rounded off like the empty click, so that it carries over the countryside.
PcmSound Screenshot() {
  Noise noise(0x5C2);
  Buffer out;
  const double at[] = {0.0, 0.085};
  const double body[] = {1150, 820};
  for (int c = 0; c < 2; ++c) {
    Buffer click = Snap(noise, 0.05, 4200, 1.5, 0.004);
    synth::MixInto(click, Snap(noise, 0.05, body[c], 3.0, 0.01), 0, 1.4);
    synth::MixInto(click, Strike(0.05, 190, {1.0}, {0.15}, 0.01), 0);
    synth::MixInto(out, click, Frames(at[c] + 0.001), c == 0 ? 1.0 : 0.8);
  }
  Buffer whir(Frames(0.07));
  Filter curtain;
  for (size_t i = 0; i < whir.size(); ++i) {
    whir[i] = curtain.Process(noise.Next(), 2400, 1.5).Band * std::sin(kPi * Seconds(i) / 0.07);
  }
  synth::MixInto(out, whir, Frames(0.015), 0.25);
  out.resize(Frames(0.2), 0.0);
  RoundOff(out, 3.0);
  return Finish(out, 0.0005, 0.03, -6.2);
}

// A crash: a bright burst that darkens into a long rumbling tail, with crackles. The rumble
// lies in the low middle (150 to 400 Hz) where small speakers still play it; only a short thump
// goes deeper.
PcmSound BonusHit() {
  Noise noise(0xC2A5);
  const double length = 1.7;
  Buffer out(Frames(length));
  Filter blast;
  Filter rumble;
  Filter crackles;
  Sine thump;
  double sparkle = 0;  // the strength of the current crackle, dying within a few milliseconds
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double n = noise.Next();
    const double cutoff = 400 + 6000 * std::exp(-t / 0.22);
    const double body = blast.Process(n, cutoff, 0.8).Band * std::exp(-t / 0.38) * 1.6;
    const double low =
        rumble.Process(n, 240 - 80 * std::min(1.0, t), 1.2).Band * std::exp(-t / 0.6) * 3.0;
    if (t < 0.9 && noise.Next() > 0.9985) sparkle = noise.Between(0.5, 1.0) * std::exp(-t / 0.4);
    sparkle *= 0.995;
    const double crackle = crackles.Process(n * sparkle, 2800, 1.5).Band * 2.0;
    const double boom = thump.Next(60 + 90 * std::exp(-t / 0.06)) * std::exp(-t / 0.1);
    // The crash swells in over a few tens of milliseconds, after the crack of the shot that
    // caused it, so that the two do not pile up in the mix.
    const double swell = 1.0 - std::exp(-t / 0.05);
    out[i] = std::tanh(1.3 * (body + low + crackle + 0.9 * boom)) * swell;
  }
  return Finish(out, 0.0005, 0.15, -10.0);
}

// A squawk: a rough, breathy cry flicking up and sliding down fast, shaped by the bird's throat
// into two formants like a harsh "aah". The voice is rattled by noise and mixed with a rasp of
// breath, so it reads as a living cry and not as a whistle.
PcmSound TargetHit() {
  Noise noise(0x5A3C);
  const double length = 0.27;
  Buffer out(Frames(length));
  Buzz voice;
  Filter first;
  Filter second;
  Filter third;
  synth::Smooth roughness;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double hz = t < 0.04 ? 420 + 330 * (t / 0.04) : 750 * std::pow(0.55, (t - 0.04) / 0.2);
    // The rattle: the voice's strength jumps about at a few hundred hertz.
    const double rough = 0.45 + 0.55 * std::abs(roughness.Process(noise.Next(), 300) * 6.0);
    const double source = voice.Next(hz, 1.0) * 0.7 * rough + noise.Next() * 0.5;
    const double open = 1.0 - 0.25 * std::min(1.0, t / length);
    const double f1 = first.Process(source, 1050 * open, 4.0).Band;
    const double f2 = second.Process(source, 2700 * open, 5.0).Band;
    const double f3 = third.Process(source, 4300, 6.0).Band;
    // A sharp start, then the cry swells a little: its loudest part comes after the shot's crack.
    const double envelope = std::min(1.0, t / 0.006) * (0.3 + 0.7 * (1.0 - std::exp(-t / 0.05))) *
                            std::min(1.0, (length - t) / 0.07);
    out[i] = envelope * (f1 + 0.8 * f2 + 0.3 * f3);
  }
  return Finish(out, 0.001, 0.02, -9.0);
}

// A horn note that brightens as it swells and sags a little in pitch as it ends.
Buffer HornNote(double seconds, double hz, bool vibrato) {
  Buffer out(Frames(seconds));
  Buzz source;
  Filter tone;
  Sine wobble;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double envelope = std::min(1.0, t / 0.035) * (0.8 + 0.2 * std::exp(-t / 0.08)) *
                            std::min(1.0, (seconds - t) / 0.06);
    const double sag = 1.0 - 0.025 * std::pow(t / seconds, 3.0);
    const double shake = vibrato ? 1.0 + 0.008 * std::min(1.0, t / 0.3) * wobble.Next(5.2) : 1.0;
    const double s = source.Next(hz * sag * shake);
    out[i] = envelope * tone.Process(s, hz * (1.2 + 4.0 * envelope), 0.8).Low;
  }
  return out;
}

// Time is up: three falling horn notes, the last one held.
PcmSound TimeUp() {
  Buffer out;
  synth::MixInto(out, HornNote(0.27, 392.0, false), 0);
  synth::MixInto(out, HornNote(0.27, 329.6, false), Frames(0.28));
  synth::MixInto(out, HornNote(0.75, 261.6, true), Frames(0.56));
  return Finish(out, 0.002, 0.05, -10.0);
}

// A two-note chime rising a fourth: the game is ready.
PcmSound Cue() {
  const std::vector<double> ratios = {1.0, 2.0, 3.0, 4.2};
  const std::vector<double> weights = {1.0, 0.35, 0.12, 0.08};
  Buffer out = Strike(0.5, 784.0, ratios, weights, 0.3);
  synth::MixInto(out, Strike(0.75, 1046.5, ratios, weights, 0.35), Frames(0.14));
  return Finish(out, 0.002, 0.08, -10.0);
}

}  // namespace

std::vector<PcmSound> MakeGameSounds() {
  std::vector<PcmSound> sounds(wave::Count);
  sounds[wave::Shot] = Shot();
  sounds[wave::Reload] = Reload();
  sounds[wave::Empty] = Empty();
  sounds[wave::FirstAmbience + 0] = Birdsong();
  sounds[wave::FirstAmbience + 1] = Wind();
  sounds[wave::FirstAmbience + 2] = Cuckoo();
  sounds[wave::FirstAmbience + 3] = Cow();
  sounds[wave::FirstAmbience + 4] = Woodpecker();
  sounds[wave::CountdownTick] = CountdownTick();
  sounds[wave::Screenshot] = Screenshot();
  sounds[wave::BonusHit] = BonusHit();
  sounds[wave::TargetHit] = TargetHit();
  sounds[wave::TimeUp] = TimeUp();
  sounds[wave::Cue] = Cue();
  return sounds;
}

}  // namespace cirrolux::sounds
