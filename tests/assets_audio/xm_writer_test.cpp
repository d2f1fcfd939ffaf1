// The XM writer: what it writes must read back, field by field, in a strict reader (libxmp), load
// cleanly in the game's player (libopenmpt) and play its notes at the right pitch.
#include "tools/music/xm_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "tests/assets_audio/module_probe.h"

namespace cirrolux {
namespace {

using test::XmpModule;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMiddleC = 261.6255653;

std::vector<int16_t> Ramp(size_t frames, int start, int step) {
  std::vector<int16_t> out(frames);
  for (size_t i = 0; i < frames; ++i) {
    out[i] = static_cast<int16_t>(start + step * static_cast<int>(i));
  }
  return out;
}

// Two patterns of different lengths played in a small order, one instrument with a looped 16-bit
// sample and one with two samples split across the keyboard: an 8-bit ping-pong loop and a
// 16-bit one-shot.
xm::Module SmallModule() {
  xm::Module m;
  m.Name = "small";
  m.Tracker = "test";
  m.Channels = 4;
  m.Speed = 5;
  m.Bpm = 140;
  m.Order = {0, 1, 1, 0};
  m.RestartPosition = 1;
  m.Patterns = {xm::Pattern(64, 4), xm::Pattern(32, 4)};
  m.Patterns[0].At(0, 0) = {xm::Note(4, 0), 1, xm::SetVolume(40), 0, 0};
  m.Patterns[1].At(31, 3) = {xm::Note(2, 9), 2, 0, 0, 0};

  xm::Instrument one;
  one.Name = "one";
  xm::Sample looped;
  looped.Frames = Ramp(100, -3000, 61);
  looped.LoopKind = xm::Loop::Forward;
  looped.LoopStart = 20;
  looped.LoopLength = 60;
  one.Samples = {looped};
  one.Volume.Enabled = true;
  one.Volume.Points = {{0, 64}, {10, 32}, {30, 16}};
  one.Volume.Sustain = 1;
  one.Fadeout = 0x300;

  xm::Instrument two;
  two.Name = "two";
  xm::Sample bounce;
  bounce.Frames = Ramp(50, -12800, 512);
  bounce.SixteenBit = false;
  bounce.LoopKind = xm::Loop::PingPong;
  bounce.LoopStart = 10;
  bounce.LoopLength = 40;
  xm::Sample oneShot;
  oneShot.Frames = Ramp(30, 1000, -70);
  two.Samples = {bounce, oneShot};
  for (size_t note = 48; note < 96; ++note) two.SampleForNote[note] = 1;
  m.Instruments = {one, two};
  return m;
}

TEST(XmWriter, ModuleReadsBackInLibxmpWithItsShape) {
  const xm::Module m = SmallModule();
  const XmpModule loaded(xm::WriteXm(m));
  ASSERT_TRUE(loaded.Loaded());
  const xmp_module& mod = loaded.Module();
  EXPECT_EQ(mod.chn, 4);
  EXPECT_EQ(mod.pat, 2 + 1);  // libxmp keeps an empty pattern of its own after the file's
  EXPECT_EQ(mod.len, 4);
  EXPECT_EQ(mod.rst, 1);
  EXPECT_EQ(mod.spd, 5);
  EXPECT_EQ(mod.bpm, 140);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mod.xxo[i], m.Order[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(mod.xxp[0]->rows, 64);
  EXPECT_EQ(mod.xxp[1]->rows, 32);
  ASSERT_EQ(mod.ins, 2);
  ASSERT_EQ(mod.smp, 3);
  EXPECT_EQ(mod.xxi[0].nsm, 1);
  EXPECT_EQ(mod.xxi[1].nsm, 2);
  EXPECT_STREQ(mod.xxi[1].name, "two");
  // The keyboard split: low notes play the first sample of "two", high notes the second.
  EXPECT_EQ(mod.xxi[1].map[30].ins, 0);
  EXPECT_EQ(mod.xxi[1].map[70].ins, 1);

  const xmp_envelope& envelope = mod.xxi[0].aei;
  EXPECT_TRUE(envelope.flg & XMP_ENVELOPE_ON);
  EXPECT_TRUE(envelope.flg & XMP_ENVELOPE_SUS);
  ASSERT_EQ(envelope.npt, 3);
  EXPECT_EQ(envelope.sus, 1);
  EXPECT_EQ(envelope.data[2], 10);  // the second point's tick and value
  EXPECT_EQ(envelope.data[3], 32);
}

TEST(XmWriter, SampleLengthsAndLoopsAreCountedInBytes) {
  const XmpModule loaded(xm::WriteXm(SmallModule()));
  ASSERT_TRUE(loaded.Loaded());
  struct Expected {
    int Length, LoopStart, LoopEnd, Flags;
  };
  const Expected expected[] = {
      {100, 20, 80, XMP_SAMPLE_16BIT | XMP_SAMPLE_LOOP},
      {50, 10, 50, XMP_SAMPLE_LOOP | XMP_SAMPLE_LOOP_BIDIR},
      {30, 0, 0, XMP_SAMPLE_16BIT},
  };
  const xmp_module& mod = loaded.Module();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const xmp_sample& s = mod.xxs[i];
    EXPECT_EQ(s.len, expected[i].Length);
    EXPECT_EQ(s.flg & (XMP_SAMPLE_16BIT | XMP_SAMPLE_LOOP | XMP_SAMPLE_LOOP_BIDIR),
              expected[i].Flags);
    if ((s.flg & XMP_SAMPLE_LOOP) != 0) {
      EXPECT_EQ(s.lps, expected[i].LoopStart);
      EXPECT_EQ(s.lpe, expected[i].LoopEnd);
    }
  }
}

TEST(XmWriter, SampleFramesSurviveDeltaCoding) {
  // Extremes next to each other make every difference wrap around.
  xm::Module m = SmallModule();
  const std::vector<int16_t> wild = {0, 32767, -32768, 32767, -1, 1, -32768, 0, 12345, -54};
  m.Instruments[0].Samples[0].Frames = wild;
  // Loops over the whole sample: readers may overwrite what lies past a loop's end.
  m.Instruments[0].Samples[0].LoopStart = 0;
  m.Instruments[0].Samples[0].LoopLength = 10;
  m.Instruments[1].Samples[0].Frames = wild;
  m.Instruments[1].Samples[0].LoopStart = 0;
  m.Instruments[1].Samples[0].LoopLength = 10;
  const XmpModule loaded(xm::WriteXm(m));
  ASSERT_TRUE(loaded.Loaded());
  const auto* sixteen = reinterpret_cast<const int16_t*>(loaded.Module().xxs[0].data);
  const auto* eight = reinterpret_cast<const int8_t*>(loaded.Module().xxs[1].data);
  const int8_t topBytes[] = {0, 127, -128, 127, 0, 0, -128, 0, 48, 0};
  for (size_t i = 0; i < wild.size(); ++i) {
    EXPECT_EQ(sixteen[i], wild[i]) << i;
    EXPECT_EQ(eight[i], topBytes[i]) << i;
  }
}

TEST(XmWriter, CellsKeepTheirNotesAndInstrumentsThroughPacking) {
  xm::Module m = SmallModule();
  xm::Pattern& p = m.Patterns[1];
  p.At(0, 0) = {xm::Note(0, 0), 1, 0, 0, 0};
  p.At(1, 1) = {xm::Note(7, 11), 2, xm::SetVolume(64), 0x0C, 0x20};  // every field: unpacked form
  p.At(2, 2) = {xm::kNoteOff, 0, 0, 0, 0};
  p.At(3, 3) = {0, 2, 0, 0, 0};
  p.At(4, 0) = {0, 0, 0, 0x0F, 0x03};
  const XmpModule loaded(xm::WriteXm(m));
  ASSERT_TRUE(loaded.Loaded());
  // libxmp numbers notes from one octave lower: C-0 of the format is its 13.
  EXPECT_EQ(loaded.Event(1, 0, 0).note, 13);
  EXPECT_EQ(loaded.Event(1, 0, 0).ins, 1);
  EXPECT_EQ(loaded.Event(1, 1, 1).note, 13 + 95);
  EXPECT_EQ(loaded.Event(1, 1, 1).ins, 2);
  EXPECT_EQ(loaded.Event(1, 1, 1).fxp, 0x20);
  EXPECT_EQ(loaded.Event(1, 2, 2).note, XMP_KEY_OFF);
  EXPECT_EQ(loaded.Event(1, 3, 3).note, 0);
  EXPECT_EQ(loaded.Event(1, 3, 3).ins, 2);
  EXPECT_EQ(loaded.Event(1, 4, 0).fxp, 0x03);
  // Cells around them stay empty, so no field has shifted into its neighbour.
  for (int row : {0, 1, 2, 3, 4, 5}) {
    for (int channel = 0; channel < 4; ++channel) {
      const xm::Cell& written = p.At(row, channel);
      if ((written.Note != 0u) || (written.Instrument != 0u) || (written.Effect != 0u)) continue;
      EXPECT_EQ(loaded.Event(1, row, channel).note, 0) << row << "," << channel;
      EXPECT_EQ(loaded.Event(1, row, channel).ins, 0) << row << "," << channel;
    }
  }
}

TEST(XmWriter, PackedPatternsUseTheShortFormsOfTheFormat) {
  xm::Module m = SmallModule();
  m.Channels = 2;
  m.Patterns = {xm::Pattern(2, 2)};
  m.Order = {0};
  m.RestartPosition = 0;
  m.Patterns[0].At(0, 1) = {xm::Note(4, 0), 1, 0, 0, 0};
  m.Patterns[0].At(1, 0) = {xm::Note(4, 2), 2, 0x20, 0x0A, 0x01};
  const std::vector<uint8_t> bytes = xm::WriteXm(m);
  const size_t pattern = 60 + 276;  // the song header's size is counted from its own field
  const std::vector<uint8_t> header(bytes.begin() + pattern, bytes.begin() + pattern + 9);
  const std::vector<uint8_t> cells(bytes.begin() + pattern + 9, bytes.begin() + pattern + 9 + 10);
  EXPECT_EQ(header, (std::vector<uint8_t>{9, 0, 0, 0, 0, 2, 0, 10, 0}));
  EXPECT_EQ(cells, (std::vector<uint8_t>{0x80, 0x83, 49, 1, 51, 2, 0x20, 0x0A, 0x01, 0x80}));
}

TEST(XmWriter, OpenmptLoadsItWithoutComplaintAndPlaysTheWholeOrder) {
  const test::OpenmptReport report = test::LoadWithOpenmpt(xm::WriteXm(SmallModule()));
  ASSERT_TRUE(report.Loaded);
  EXPECT_TRUE(report.Messages.empty()) << report.Messages.front();
  EXPECT_EQ(report.Warnings, "");
  // 64 + 32 + 32 + 64 rows, five ticks a row, a tick lasting 2.5 / BPM seconds.
  EXPECT_NEAR(report.DurationSeconds, 192 * 5 * 2.5 / 140, 0.01);
}

// One looped sine cycle of `frames` frames, tuned so that C-4 plays middle C, held on channel 0.
xm::Module SineModule(int frames, bool sixteenBit, uint8_t note) {
  xm::Sample sine;
  for (int i = 0; i < frames; ++i) {
    sine.Frames.push_back(
        static_cast<int16_t>(std::lround(20000 * std::sin(2 * kPi * i / frames))));
  }
  sine.SixteenBit = sixteenBit;
  sine.LoopKind = xm::Loop::Forward;
  sine.LoopLength = static_cast<uint32_t>(frames);
  const xm::Tuning tuning = xm::TuningForRate(kMiddleC * frames);
  sine.RelativeNote = tuning.RelativeNote;
  sine.Finetune = tuning.Finetune;
  xm::Instrument instrument;
  instrument.Samples = {sine};
  xm::Module m;
  m.Channels = 2;
  m.Order = {0};
  m.Patterns = {xm::Pattern(64, 2)};
  m.Patterns[0].At(0, 0) = {note, 1, 0, 0, 0};
  m.Instruments = {instrument};
  return m;
}

TEST(XmWriter, ATunedSamplePlaysEachNoteAtItsPitch) {
  struct Case {
    int Frames;
    bool SixteenBit;
    uint8_t Note;
    double Hz;
  };
  const Case cases[] = {
      {100, true, xm::Note(4, 0), kMiddleC},  // C-4
      {100, true, xm::Note(4, 9), 440.0},
      {100, true, xm::Note(3, 7), 196.00},    // G-3
      {37, false, xm::Note(5, 4), 659.26},    // E-5 from an 8-bit sample of another length
      {256, true, xm::Note(2, 0), kMiddleC / 4},
  };
  constexpr int kRate = 48000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hz);
    const std::vector<float> sound =
        test::RenderMono(xm::WriteXm(SineModule(c.Frames, c.SixteenBit, c.Note)), kRate, 1.0);
    ASSERT_EQ(sound.size(), static_cast<size_t>(kRate));
    const std::vector<float> steady(sound.begin() + kRate / 10, sound.end());
    // Tuned to a sixteenth of a semitone: at most 3 cents off, where a semitone is 100.
    EXPECT_NEAR(test::MeasurePitch(steady, kRate), c.Hz, c.Hz * 0.0025);
  }
}

TEST(XmWriter, RefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* What;
    std::function<void(xm::Module&)> Spoil;
  };
  const Case cases[] = {
      {"odd channel count", [](xm::Module& m) { m.Channels = 3; }},
      {"too many channels", [](xm::Module& m) { m.Channels = 34; }},
      {"empty order", [](xm::Module& m) { m.Order.clear(); }},
      {"order past the patterns", [](xm::Module& m) { m.Order.push_back(2); }},
      {"restart past the order", [](xm::Module& m) { m.RestartPosition = 4; }},
      {"pattern of other width", [](xm::Module& m) { m.Patterns.push_back(xm::Pattern(4, 2)); }},
      {"note past key-off", [](xm::Module& m) { m.Patterns[0].At(1, 1).Note = 98; }},
      {"missing instrument", [](xm::Module& m) { m.Patterns[0].At(1, 1).Instrument = 3; }},
      {"loop past the end", [](xm::Module& m) { m.Instruments[0].Samples[0].LoopLength = 81; }},
      {"empty loop", [](xm::Module& m) { m.Instruments[0].Samples[0].LoopLength = 0; }},
      {"loop bounds without loop",
       [](xm::Module& m) { m.Instruments[1].Samples[1].LoopLength = 4; }},
      {"sample volume", [](xm::Module& m) { m.Instruments[0].Samples[0].Volume = 65; }},
      {"envelope value", [](xm::Module& m) { m.Instruments[0].Volume.Points[1].second = 65; }},
      {"envelope going back", [](xm::Module& m) { m.Instruments[0].Volume.Points[2].first = 5; }},
      {"envelope sustain", [](xm::Module& m) { m.Instruments[0].Volume.Sustain = 3; }},
      {"thirteen envelope points",
       [](xm::Module& m) {
         auto& points = m.Instruments[0].Volume.Points;
         for (uint16_t t = 40; points.size() < 13; t += 10) points.push_back({t, 0});
       }},
      {"fadeout", [](xm::Module& m) { m.Instruments[0].Fadeout = 0x1000; }},
      {"note mapped to no sample", [](xm::Module& m) { m.Instruments[0].SampleForNote[5] = 1; }},
      {"seventeen samples",
       [](xm::Module& m) { m.Instruments[0].Samples.resize(17, m.Instruments[0].Samples[0]); }},
      {"long module name", [](xm::Module& m) { m.Name = std::string(21, 'x'); }},
      {"long sample name",
       [](xm::Module& m) { m.Instruments[0].Samples[0].Name = std::string(23, 'x'); }},
  };
  ASSERT_NO_THROW(xm::WriteXm(SmallModule()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    xm::Module m = SmallModule();
    c.Spoil(m);
    EXPECT_THROW(xm::WriteXm(m), std::invalid_argument);
  }
}

}  // namespace
}  // namespace cirrolux
