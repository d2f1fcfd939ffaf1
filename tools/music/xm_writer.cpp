/*
 * Serializes a Module into the bytes of an XM file. WriteXm first runs all of its own range
 * checks, then writes the song header and a 256-byte order table. After that come the patterns,
 * each packed by PackPattern behind its own header, and then the instruments from PutInstrument,
 * each as its header, every sample header, then every sample's delta-coded data. Multi-byte fields
 * go out little-endian through the Put helpers, and any value a Check rejects ends the write with
 * std::invalid_argument instead of returning partial output. Pattern keeps its cells row by row
 * and bounds-checks each access; TuningForRate separately turns a playback rate into a sample's
 * RelativeNote and Finetune.
 */
#include "tools/music/xm_writer.h"

#include <cmath>
#include <stdexcept>

namespace cirrolux::xm {

namespace {

constexpr uint32_t kSongHeaderSize = 276;  // counted from the field itself, order table included
constexpr uint32_t kPatternHeaderSize = 9;
constexpr uint32_t kInstrumentHeaderSize =
    263;  // with samples: the first part, the second, reserved
constexpr uint32_t kEmptyInstrumentHeaderSize = 29;
constexpr uint32_t kSampleHeaderSize = 40;

// Every check in the writer ends here, so each error carries the "XM: " prefix and the
// std::invalid_argument type.
void Fail(const std::string& what) { throw std::invalid_argument("XM: " + what); }

void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

void Put8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
// Little-endian, low byte first: 0x0104 is written as 04 01.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A text field of fixed width, padded with zeros.
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t width, const char* field) {
  // A text exactly `width` long gets no terminating zero and a shorter one is zero-padded; the
  // 17-character signature fills its field exactly.
  Check(text.size() <= width, std::string(field) + " longer than " + std::to_string(width));
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), width - text.size(), 0);
}

// Each cell is either the five bytes in full or a flag byte (top bit set) naming the fields that
// follow; an empty cell is the single byte 0x80.
std::vector<uint8_t> PackPattern(const Pattern& pattern, int instruments) {
  std::vector<uint8_t> packed;
  for (int row = 0; row < pattern.Rows(); ++row) {
    for (int channel = 0; channel < pattern.Channels(); ++channel) {
      const Cell& c = pattern.At(row, channel);
      // Notes stay at or below kNoteOff (97), so the first byte of a cell written in full never
      // has its top bit set and cannot be mistaken for a flag byte.
      Check(c.Note <= kNoteOff, "note " + std::to_string(c.Note) + " out of range");
      Check(c.Instrument <= instruments,
            "cell names missing instrument " + std::to_string(c.Instrument));
      // One bit per nonzero field: a cell with only note 49 gives 0x01, written as 0x81 then 49,
      // two bytes instead of five.
      const uint8_t fields = (c.Note != 0 ? 1 : 0) | (c.Instrument != 0 ? 2 : 0) |
                             (c.Volume != 0 ? 4 : 0) | (c.Effect != 0 ? 8 : 0) |
                             (c.Param != 0 ? 16 : 0);
      // With all five fields present a flag byte would save nothing, so the cell is written in
      // full.
      if (fields == 31) {
        packed.insert(packed.end(), {c.Note, c.Instrument, c.Volume, c.Effect, c.Param});
        continue;
      }
      packed.push_back(static_cast<uint8_t>(0x80 | fields));
      if (c.Note != 0) packed.push_back(c.Note);
      if (c.Instrument != 0) packed.push_back(c.Instrument);
      if (c.Volume != 0) packed.push_back(c.Volume);
      if (c.Effect != 0) packed.push_back(c.Effect);
      if (c.Param != 0) packed.push_back(c.Param);
    }
  }
  // The pattern header stores this size in 16 bits.
  Check(packed.size() <= 0xFFFF, "packed pattern larger than 65535 bytes");
  return packed;
}

void PutEnvelopePoints(std::vector<uint8_t>& out, const Envelope& envelope, const char* which) {
  const auto& points = envelope.Points;
  Check(points.size() <= kMaxEnvelopePoints, std::string(which) + " envelope has too many points");
  Check(!envelope.Enabled || !points.empty(), std::string(which) + " envelope has no points");
  for (size_t i = 0; i < points.size(); ++i) {
    Check(points[i].second <= 64, std::string(which) + " envelope value above 64");
    Check(i == 0 ? points[i].first == 0 : points[i].first > points[i - 1].first,
          std::string(which) + " envelope must start at tick 0 and rise");
    Put16(out, points[i].first);
    Put16(out, points[i].second);
  }
  // Unused slots are still written as four zero bytes each, so the table always spans twelve
  // points; the real count is written separately by PutInstrument.
  for (size_t i = points.size(); i < kMaxEnvelopePoints; ++i) Put32(out, 0);
}

// A point index of the envelope, or -1 for none; stored as 0 when unused.
uint8_t PointIndex(const Envelope& envelope, int index, const char* what) {
  // Point 0 and "none" both store 0; the bits from EnvelopeFlags tell them apart.
  if (index < 0) return 0;
  Check(static_cast<size_t>(index) < envelope.Points.size(), std::string(what) + " out of range");
  return static_cast<uint8_t>(index);
}

uint8_t EnvelopeFlags(const Envelope& envelope) {
  // A loop needs both ends; with only one set the loop bit stays off, although PutEnvelopeIndices
  // still writes that index.
  const bool loop = envelope.LoopStart >= 0 && envelope.LoopEnd >= 0;
  Check(!loop || envelope.LoopStart <= envelope.LoopEnd, "envelope loop ends before it starts");
  // Bit 1 enabled, bit 2 sustain, bit 4 loop.
  return static_cast<uint8_t>((envelope.Enabled ? 1 : 0) | (envelope.Sustain >= 0 ? 2 : 0) |
                              (loop ? 4 : 0));
}

void PutEnvelopeIndices(std::vector<uint8_t>& out, const Envelope& envelope) {
  Put8(out, PointIndex(envelope, envelope.Sustain, "sustain point"));
  Put8(out, PointIndex(envelope, envelope.LoopStart, "loop start point"));
  Put8(out, PointIndex(envelope, envelope.LoopEnd, "loop end point"));
}

int8_t EightBit(int16_t frame) {
  // Adds half of 256 before taking the top byte, so it rounds: 200 becomes 1, and 32767 gives 128,
  // which is clamped to 127, the int8_t maximum.
  const int rounded = (frame + 128) >> 8;
  return static_cast<int8_t>(rounded > 127 ? 127 : rounded);
}

void PutSampleHeader(std::vector<uint8_t>& out, const Sample& sample) {
  const uint32_t frames = static_cast<uint32_t>(sample.Frames.size());
  const uint32_t bytesPerFrame = sample.SixteenBit ? 2 : 1;
  // Keeps the byte length below 2^31, so frames * bytesPerFrame and the loop products below cannot
  // overflow 32 bits.
  Check(frames <= 0x7FFFFFFF / bytesPerFrame, "sample too long");
  if (sample.LoopKind == Loop::None) {
    Check(sample.LoopStart == 0 && sample.LoopLength == 0, "loop bounds on a sample without loop");
  } else {
    // LoopStart < frames is tested first, so frames - LoopStart cannot wrap when the length is
    // compared.
    Check(sample.LoopLength > 0 && sample.LoopStart < frames &&
              sample.LoopLength <= frames - sample.LoopStart,
          "sample loop outside the sample \"" + sample.Name + "\"");
  }
  Check(sample.Volume <= 64, "sample volume above 64");
  // Lengths and loop bounds are in bytes, not frames.
  Put32(out, frames * bytesPerFrame);
  Put32(out, sample.LoopStart * bytesPerFrame);
  Put32(out, sample.LoopLength * bytesPerFrame);
  Put8(out, sample.Volume);
  // Finetune goes out as its two's-complement byte, so -64 becomes 0xC0.
  Put8(out, static_cast<uint8_t>(sample.Finetune));
  // The loop kind in the low bits and 0x10 for 16-bit data share one type byte.
  Put8(out, static_cast<uint8_t>(static_cast<uint8_t>(sample.LoopKind) |
                                 (sample.SixteenBit ? 0x10 : 0)));
  Put8(out, sample.Panning);
  Put8(out, static_cast<uint8_t>(sample.RelativeNote));
  Put8(out, 0);  // plain delta coding
  PutText(out, sample.Name, 22, "sample name");
}

// Each stored value is the difference from the one before, wrapping at 8 or 16 bits.
void PutSampleData(std::vector<uint8_t>& out, const Sample& sample) {
  if (sample.SixteenBit) {
    // Frames 100 then 50 store 100 and 0xFFCE (50 - 100 wrapped); adding the deltas back gives
    // 100, 50.
    uint16_t previous = 0;
    for (int16_t frame : sample.Frames) {
      const uint16_t value = static_cast<uint16_t>(frame);
      Put16(out, static_cast<uint16_t>(value - previous));
      previous = value;
    }
  } else {
    // Deltas are taken after the reduction to 8 bits, so summing them yields the rounded values:
    // 10, 12, 9 store 10, 2, 253.
    uint8_t previous = 0;
    for (int16_t frame : sample.Frames) {
      const uint8_t value = static_cast<uint8_t>(EightBit(frame));
      Put8(out, static_cast<uint8_t>(value - previous));
      previous = value;
    }
  }
}

void PutInstrument(std::vector<uint8_t>& out, const Instrument& instrument) {
  Check(instrument.Samples.size() <= kMaxSamplesPerInstrument, "too many samples in an instrument");
  const uint16_t samples = static_cast<uint16_t>(instrument.Samples.size());
  // The 29 bytes are this size field, the 22-byte name, the type byte and the sample count; only
  // an instrument with samples declares the longer header.
  Put32(out, samples == 0 ? kEmptyInstrumentHeaderSize : kInstrumentHeaderSize);
  PutText(out, instrument.Name, 22, "instrument name");
  Put8(out, 0);
  Put16(out, samples);
  // With no samples nothing else follows: no note map, envelopes or sample data.
  if (samples == 0) return;

  // Position just past those 29 bytes; the resize below measures from here, padding this second
  // part to 263 - 29 = 234 bytes.
  const size_t start = out.size();
  Put32(out, kSampleHeaderSize);
  // All 96 entries are checked and written, so the note map is always 96 bytes.
  for (uint8_t s : instrument.SampleForNote) {
    Check(s < samples, "note mapped to a missing sample");
    Put8(out, s);
  }
  PutEnvelopePoints(out, instrument.Volume, "volume");
  PutEnvelopePoints(out, instrument.Panning, "panning");
  // Order after the point tables: both counts, then both index triples, then both flag bytes.
  Put8(out, static_cast<uint8_t>(instrument.Volume.Points.size()));
  Put8(out, static_cast<uint8_t>(instrument.Panning.Points.size()));
  PutEnvelopeIndices(out, instrument.Volume);
  PutEnvelopeIndices(out, instrument.Panning);
  Put8(out, EnvelopeFlags(instrument.Volume));
  Put8(out, EnvelopeFlags(instrument.Panning));
  Check(
      instrument.VibratoType <= 3 && instrument.VibratoDepth <= 15 && instrument.VibratoRate <= 63,
      "instrument vibrato out of range");
  Put8(out, instrument.VibratoType);
  Put8(out, instrument.VibratoSweep);
  Put8(out, instrument.VibratoDepth);
  Put8(out, instrument.VibratoRate);
  Check(instrument.Fadeout <= 0xFFF, "fadeout above 0xFFF");
  // After the fadeout the resize fills the reserved bytes with zeros up to the declared header
  // size.
  Put16(out, instrument.Fadeout);
  // Reserved to the declared header size.
  out.resize(start + (kInstrumentHeaderSize - kEmptyInstrumentHeaderSize), 0);

  // All sample headers come first and all data after, in the same order, so the n-th data block
  // belongs to the n-th header.
  for (const Sample& sample : instrument.Samples) PutSampleHeader(out, sample);
  for (const Sample& sample : instrument.Samples) PutSampleData(out, sample);
}

}  // namespace

Pattern::Pattern(int rows, int channels) : rows_(rows), channels_(channels) {
  Check(rows >= 1 && rows <= 256, "a pattern has 1 to 256 rows");
  Check(channels >= 1 && channels <= kMaxChannels, "a pattern has 1 to 32 channels");
  cells_.resize(static_cast<size_t>(rows) * static_cast<size_t>(channels));
}

Cell& Pattern::At(int row, int channel) { return cells_[Index(row, channel)]; }

const Cell& Pattern::At(int row, int channel) const { return cells_[Index(row, channel)]; }

// Row-major: in a 64-row, 8-channel pattern, At(2, 3) is cell 2 * 8 + 3 = 19; a bad index throws
// std::out_of_range, not the writer's std::invalid_argument.
size_t Pattern::Index(int row, int channel) const {
  if (row < 0 || row >= rows_ || channel < 0 || channel >= channels_) {
    throw std::out_of_range("pattern cell outside the pattern");
  }
  return static_cast<size_t>(row) * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
}

std::vector<uint8_t> WriteXm(const Module& module) {
  // Every module-level check runs before any byte is written.
  Check(module.Channels >= 2 && module.Channels <= kMaxChannels && module.Channels % 2 == 0,
        "channel count must be even, 2 to 32");
  Check(!module.Order.empty() && module.Order.size() <= 256, "order has 1 to 256 entries");
  // RestartPosition indexes Order, so it must be below the order length.
  Check(module.RestartPosition < module.Order.size(), "restart position beyond the order");
  Check(!module.Patterns.empty() && module.Patterns.size() <= 256, "1 to 256 patterns");
  Check(module.Instruments.size() <= 128, "at most 128 instruments");
  Check(module.Speed >= 1 && module.Speed <= 31, "speed out of range");
  Check(module.Bpm >= 32 && module.Bpm <= 255, "BPM out of range");
  // Order entries are pattern indices counted from 0.
  for (uint8_t p : module.Order) Check(p < module.Patterns.size(), "order names a missing pattern");
  for (const Pattern& p : module.Patterns) {
    // Cells are packed for the module's channel count, so every pattern must match it.
    Check(p.Channels() == module.Channels, "pattern channel count differs from the module's");
  }

  std::vector<uint8_t> out;
  PutText(out, "Extended Module: ", 17, "signature");
  PutText(out, module.Name, 20, "module name");
  Put8(out, 0x1A);
  PutText(out, module.Tracker, 20, "tracker name");
  Put16(out, 0x0104);
  Put32(out, kSongHeaderSize);
  Put16(out, static_cast<uint16_t>(module.Order.size()));
  Put16(out, module.RestartPosition);
  Put16(out, static_cast<uint16_t>(module.Channels));
  Put16(out, static_cast<uint16_t>(module.Patterns.size()));
  Put16(out, static_cast<uint16_t>(module.Instruments.size()));
  Put16(out, module.LinearFrequencies ? 1 : 0);
  Put16(out, module.Speed);
  Put16(out, module.Bpm);
  out.insert(out.end(), module.Order.begin(), module.Order.end());
  // The order table is always 256 bytes, zero-padded, as the fixed song header size counts it.
  out.resize(out.size() + (256 - module.Order.size()), 0);

  // PackPattern allows instrument numbers up to this count, 0 meaning none.
  const int instruments = static_cast<int>(module.Instruments.size());
  for (const Pattern& pattern : module.Patterns) {
    // Packed first so its length is known for the header written ahead of it.
    const std::vector<uint8_t> packed = PackPattern(pattern, instruments);
    Put32(out, kPatternHeaderSize);
    Put8(out, 0);
    Put16(out, static_cast<uint16_t>(pattern.Rows()));
    Put16(out, static_cast<uint16_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  for (const Instrument& instrument : module.Instruments) PutInstrument(out, instrument);
  return out;
}

Tuning TuningForRate(double framesPerSecondAtC4) {
  Check(framesPerSecondAtC4 > 0, "rate must be positive");
  // FastTracker 2 plays finetune only in steps of 8 (a sixteenth of a semitone), and players that
  // copy it drop the rest; a multiple of 8 sounds the same everywhere.
  const double sixteenths = std::round(192.0 * std::log2(framesPerSecondAtC4 / 8363.0));
  // Rounding to whole semitones leaves a remainder of -8 to 8 sixteenths.
  const double semitones = std::round(sixteenths / 16.0);
  Check(semitones >= -96 && semitones <= 95, "rate out of the format's range");
  Tuning tuning;
  tuning.RelativeNote = static_cast<int8_t>(semitones);
  // One sixteenth is 8 finetune units, so the result stays within -64..64: 200 sixteenths round to
  // 13 semitones, remainder -8, finetune -64; 16726 frames gives 12 semitones and finetune 0.
  tuning.Finetune = static_cast<int8_t>((sixteenths - semitones * 16.0) * 8.0);
  return tuning;
}

}  // namespace cirrolux::xm
