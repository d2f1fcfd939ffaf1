#include "tests/platform_sound/test_tune.h"

#include <cstring>
#include <string>

namespace cirrolux::test {

namespace {

void Put8(std::vector<uint8_t>& out, int v) { out.push_back(static_cast<uint8_t>(v)); }
void Put16(std::vector<uint8_t>& out, int v) {
  Put8(out, v);
  Put8(out, v >> 8);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<int>(v & 0xFFFF));
  Put16(out, static_cast<int>(v >> 16));
}
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t width) {
  std::string padded = text;
  padded.resize(width, '\0');
  out.insert(out.end(), padded.begin(), padded.end());
}
void PutZeros(std::vector<uint8_t>& out, size_t count) { out.insert(out.end(), count, 0); }

constexpr int kChannels = 2;
constexpr int kNoteC4 = 49;        // notes count from 1 = C-0
constexpr int kVolumeZero = 0x10;  // volume column: set volume 0
constexpr int kSamplePeriod = 32;  // bytes of one square-wave cycle, looped

}  // namespace

std::vector<uint8_t> WriteTestTune(const TestTune& tune) {
  std::vector<uint8_t> out;
  // Module header.
  PutText(out, "Extended Module: ", 17);
  PutText(out, "sound test", 20);
  Put8(out, 0x1A);
  PutText(out, "cirrolux tests", 20);
  Put16(out, 0x0104);
  Put32(out, 276);  // header size from here: 20 bytes of fields and the order table
  Put16(out, 1);    // song length: one order
  Put16(out, 0);    // restart at order 0
  Put16(out, kChannels);
  Put16(out, 1);  // patterns
  Put16(out, 1);  // instruments
  Put16(out, 1);  // linear frequencies
  Put16(out, tune.Speed);
  Put16(out, tune.Bpm);
  PutZeros(out, 256);  // order table: pattern 0

  // The pattern, packed: 0x80 marks a packed cell; its low bits say which fields follow.
  std::vector<uint8_t> cells;
  for (int row = 0; row < tune.Rows; ++row) {
    for (int channel = 0; channel < kChannels; ++channel) {
      if (channel == 0 && row == 0) {
        Put8(cells, 0x80 | 0x01 | 0x02);  // note and instrument
        Put8(cells, kNoteC4);
        Put8(cells, 1);
      } else if (channel == 0 && row == tune.SoundingRows) {
        Put8(cells, 0x80 | 0x04);  // volume column only
        Put8(cells, kVolumeZero);
      } else {
        Put8(cells, 0x80);
      }
    }
  }
  Put32(out, 9);  // pattern header size
  Put8(out, 0);   // packing type
  Put16(out, tune.Rows);
  Put16(out, static_cast<int>(cells.size()));
  out.insert(out.end(), cells.begin(), cells.end());

  // The instrument with its one sample, no envelopes.
  Put32(out, 263);
  PutText(out, "square", 22);
  Put8(out, 0);
  Put16(out, 1);                                    // samples
  Put32(out, 40);                                   // sample header size
  PutZeros(out, 96 + 48 + 48 + 2 + 3 + 3 + 2 + 4);  // keymap, envelopes, their settings, vibrato
  Put16(out, 0);                                    // fade-out
  PutZeros(out, 22);                                // reserved up to 263 bytes

  Put32(out, kSamplePeriod);  // length in bytes
  Put32(out, 0);              // loop start
  Put32(out, kSamplePeriod);  // loop length
  Put8(out, 64);              // volume
  Put8(out, 0);               // finetune
  Put8(out, 1);               // forward loop, 8-bit
  Put8(out, 128);             // centre
  Put8(out, 0);               // relative note
  Put8(out, 0);
  PutText(out, "square", 22);

  // 8-bit sample data is stored as differences from the previous sample.
  int previous = 0;
  for (int i = 0; i < kSamplePeriod; ++i) {
    const int value = i < kSamplePeriod / 2 ? 100 : -100;
    Put8(out, (value - previous) & 0xFF);
    previous = value;
  }
  return out;
}

}  // namespace cirrolux::test
