/*
 * Reads and writes the two checksummed list containers: a header of magic, version and item count,
 * then the items, then a little-endian CRC-32 of everything before it. Parsing goes through
 * OpenList, which checks the magic, the version and the checksum before it believes any count. A
 * Reader bounded to the items then walks them, and ExpectEnd refuses leftover bytes. Writing
 * builds the same layout in a vector with the Put helpers and ends with AppendChecksum, so the
 * parsers accept what the serializers write.
 */
#include "platform/formats/list_files.h"

#include "platform/errors.h"
#include "platform/formats/crc32.h"

namespace cirrolux {

namespace {

constexpr char kImageMagic[4] = {'C', 'X', 'I', 'L'};
constexpr char kWaveMagic[4] = {'C', 'X', 'W', 'L'};
constexpr size_t kHeaderBytes = 8;
constexpr size_t kChecksumBytes = 4;

// Reads little-endian values from a byte span, refusing to run past its end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // Has and Left assume pos_ never passes the end, which holds while every read is preceded by a
  // Has check for its size; U8, U16, U32 and Take do not check on their own.
  bool Has(size_t n) const { return bytes_.size() - pos_ >= n; }
  size_t Left() const { return bytes_.size() - pos_; }
  uint8_t U8() { return bytes_[pos_++]; }
  uint16_t U16() {
    const uint16_t v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  uint32_t U32() {
    uint32_t v = 0;
    // Bytes are taken from the last to the first, so the bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + static_cast<size_t>(i)];
    pos_ += 4;
    return v;
  }
  std::vector<uint8_t> Take(size_t n) {
    std::vector<uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                             bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return out;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Checks the magic, the version and the checksum of the whole list, then reads the item count;
// returns a reader of the items, which stops where the checksum starts.
Reader OpenList(std::span<const uint8_t> bytes, const char (&magic)[4], uint32_t& count) {
  Reader header(bytes);
  // Eight bytes: four of magic, two of version and two of count, all read from `header` below
  // without further checks.
  if (!header.Has(kHeaderBytes)) throw DataFileError("truncated header");
  for (char c : magic) {
    if (header.U8() != static_cast<uint8_t>(c)) throw DataFileError("not a Cirrolux list file");
  }
  const uint16_t version = header.U16();
  if (version != kListFileVersion) {
    throw DataFileError("unsupported version " + std::to_string(version));
  }
  // Before any count or length is believed: damage anywhere in the file fails here.
  if (bytes.size() < kHeaderBytes + kChecksumBytes ||
      Reader(bytes.last(kChecksumBytes)).U32() != ListChecksum(bytes)) {
    // Also reached for a file of 8 to 11 bytes, too short to hold both the header and a checksum.
    throw DataFileError(kDamagedListReason);
  }
  count = header.U16();
  if (count > kMaxListItems) throw DataFileError("too many items (" + std::to_string(count) + ")");
  // The items' reader starts after the header and ends before the checksum, so ExpectEnd can tell
  // when bytes are left over.
  return Reader(bytes.subspan(kHeaderBytes, bytes.size() - kHeaderBytes - kChecksumBytes));
}

void WriteHeader(std::vector<uint8_t>& out, const char (&magic)[4], size_t count) {
  // Checked before the narrowing cast below, which would wrap a count above 65535.
  if (count > kMaxListItems) throw DataFileError("too many items (" + std::to_string(count) + ")");
  out.insert(out.end(), magic, magic + 4);
  PutU16(out, kListFileVersion);
  PutU16(out, static_cast<uint16_t>(count));
}

std::vector<uint8_t> ReadPayload(Reader& in, uint32_t item) {
  if (!in.Has(4)) throw DataFileError("truncated item " + std::to_string(item));
  const uint32_t length = in.U32();
  if (length > kMaxItemBytes) throw DataFileError("item " + std::to_string(item) + " is too large");
  // The length is tested against kMaxItemBytes first, then against what is left, so Take never
  // copies past the span.
  if (!in.Has(length)) throw DataFileError("truncated item " + std::to_string(item));
  return in.Take(length);
}

void WritePayload(std::vector<uint8_t>& out, const std::vector<uint8_t>& payload) {
  if (payload.size() > kMaxItemBytes) throw DataFileError("item too large");
  PutU32(out, static_cast<uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
}

void ExpectEnd(const Reader& in) {
  if (in.Left() != 0) throw DataFileError("unexpected bytes after the last item");
}

void AppendChecksum(std::vector<uint8_t>& out) {
  // Tested before the checksum is appended, so the writers never produce a list the reader of
  // whole files would refuse.
  if (out.size() + kChecksumBytes > kMaxListFileBytes) {
    throw DataFileError("list " + FileTooLargeReason(out.size() + kChecksumBytes));
  }
  PutU32(out, Crc32(out));
}

}  // namespace

uint32_t ListChecksum(std::span<const uint8_t> list) {
  if (list.size() < kChecksumBytes) return 0;
  return Crc32(list.first(list.size() - kChecksumBytes));
}

void SealList(std::span<uint8_t> list) {
  if (list.size() < kChecksumBytes) return;
  const uint32_t crc = ListChecksum(list);
  for (size_t i = 0; i < kChecksumBytes; ++i) {
    // Written least significant byte first, the order in which OpenList reads it back.
    list[list.size() - kChecksumBytes + i] = static_cast<uint8_t>(crc >> (8 * i));
  }
}

std::vector<ImageListItem> ParseImageList(std::span<const uint8_t> bytes) {
  uint32_t count = 0;
  Reader in = OpenList(bytes, kImageMagic, count);
  std::vector<ImageListItem> items;
  // The count is at most kMaxListItems, so this reservation is bounded whatever the file claims.
  items.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    // Nine bytes of item header: width 2, height 2, colour 4 and flags 1.
    if (!in.Has(9)) throw DataFileError("truncated item " + std::to_string(i));
    ImageListItem item;
    item.PatternWidth = in.U16();
    item.PatternHeight = in.U16();
    item.TransparentColour = in.U32();
    const uint8_t flags = in.U8();
    // The colour's high byte must be zero, and only flag bit 0 may be set.
    if ((item.TransparentColour >> 24) != 0 || (flags & ~1u) != 0) {
      throw DataFileError("bad header of item " + std::to_string(i));
    }
    item.Transparent = (flags & 1u) != 0;
    // A colour is stored only with the flag that says it is left out.
    if (!item.Transparent && item.TransparentColour != 0) {
      throw DataFileError("item " + std::to_string(i) +
                          " stores a transparent colour but is drawn without one");
    }
    item.Png = ReadPayload(in, i);
    items.push_back(std::move(item));
  }
  ExpectEnd(in);
  return items;
}

std::vector<WaveListItem> ParseWaveList(std::span<const uint8_t> bytes) {
  uint32_t count = 0;
  Reader in = OpenList(bytes, kWaveMagic, count);
  std::vector<WaveListItem> items;
  items.reserve(count);
  for (uint32_t i = 0; i < count; ++i) items.push_back(WaveListItem{ReadPayload(in, i)});
  ExpectEnd(in);
  return items;
}

std::vector<uint8_t> SerializeImageList(const std::vector<ImageListItem>& items) {
  std::vector<uint8_t> out;
  WriteHeader(out, kImageMagic, items.size());
  for (const auto& item : items) {
    PutU16(out, item.PatternWidth);
    PutU16(out, item.PatternHeight);
    // Stores 0 when not transparent and masks the colour to 24 bits, matching both rules
    // ParseImageList enforces.
    PutU32(out, item.Transparent ? item.TransparentColour & 0xFFFFFFu : 0);
    out.push_back(item.Transparent ? 1 : 0);
    WritePayload(out, item.Png);
  }
  AppendChecksum(out);
  return out;
}

std::vector<uint8_t> SerializeWaveList(const std::vector<WaveListItem>& items) {
  std::vector<uint8_t> out;
  WriteHeader(out, kWaveMagic, items.size());
  for (const auto& item : items) WritePayload(out, item.Wav);
  AppendChecksum(out);
  return out;
}

}  // namespace cirrolux
