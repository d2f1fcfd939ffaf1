#include "tools/art/png.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace cirrolux::art {

namespace {

using Rgba = std::array<uint8_t, 4>;

// The surface's pixels as straight (not premultiplied) RGBA, row after row.
std::vector<Rgba> StraightPixels(cairo_surface_t* surface, int& width, int& height) {
  cairo_surface_flush(surface);
  width = cairo_image_surface_get_width(surface);
  height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<Rgba> pixels;
  pixels.reserve(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < width; ++x) {
      const uint32_t px = row[x];
      const uint32_t a = alpha ? px >> 24 : 255;
      auto channel = [&](int shift) {
        const uint32_t v = (px >> shift) & 0xFF;
        return uint8_t(a == 0 ? 0 : std::min<uint32_t>(255, (v * 255 + a / 2) / a));
      };
      pixels.push_back({channel(16), channel(8), channel(0), uint8_t(a)});
    }
  }
  return pixels;
}

// Writes a PNG with libpng into memory, with zlib's best compression and the row filters given.
struct Writer {
  std::vector<uint8_t> Bytes;
  png_structp Png = nullptr;
  png_infop Info = nullptr;

  explicit Writer(int filters = PNG_FILTER_NONE) {
    Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    Info = Png != nullptr ? png_create_info_struct(Png) : nullptr;
    if (Info == nullptr) throw std::runtime_error("cannot start a PNG picture");
    png_set_write_fn(
        Png, &Bytes,
        [](png_structp png, png_bytep data, png_size_t length) {
          auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
          out->insert(out->end(), data, data + length);
        },
        nullptr);
    png_set_filter(Png, PNG_FILTER_TYPE_BASE, filters);
    png_set_compression_level(Png, 9);
  }
  ~Writer() { png_destroy_write_struct(&Png, &Info); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  std::vector<uint8_t> Write(int width, int height, int colourType, std::vector<uint8_t>& pixels) {
    if (setjmp(png_jmpbuf(Png))) throw std::runtime_error("cannot encode a PNG picture");
    png_set_IHDR(Png, Info, png_uint_32(width), png_uint_32(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    const size_t rowBytes = pixels.size() / size_t(height);
    for (int y = 0; y < height; ++y) png_write_row(Png, pixels.data() + size_t(y) * rowBytes);
    png_write_end(Png, nullptr);
    return std::move(Bytes);
  }
};

// A box of median cut: a run of the distinct colours, with how many pixels each covers.
struct Box {
  size_t Begin, End;
  int Channel = 0;  // the channel of the widest spread
  int Spread = 0;
};

void Measure(const std::vector<std::pair<Rgba, size_t>>& colours, Box& box) {
  box.Spread = -1;
  for (int c = 0; c < 4; ++c) {
    int low = 255;
    int high = 0;
    for (size_t i = box.Begin; i < box.End; ++i) {
      low = std::min<int>(low, colours[i].first[size_t(c)]);
      high = std::max<int>(high, colours[i].first[size_t(c)]);
    }
    if (high - low > box.Spread) {
      box.Spread = high - low;
      box.Channel = c;
    }
  }
}

}  // namespace

std::vector<uint8_t> EncodeSurfacePng(cairo_surface_t* surface) {
  int width = 0;
  int height = 0;
  const std::vector<Rgba> pixels = StraightPixels(surface, width, height);
  const bool opaque =
      std::all_of(pixels.begin(), pixels.end(), [](const Rgba& p) { return p[3] == 255; });
  const size_t channels = opaque ? 3 : 4;
  std::vector<uint8_t> bytes;
  bytes.reserve(pixels.size() * channels);
  for (const Rgba& p : pixels) bytes.insert(bytes.end(), p.begin(), p.begin() + long(channels));
  // The game's pictures are mostly flat areas, dithering and sharp edges, where no row filter
  // packs best; a smooth gradient packs best with the filters chosen row by row. The smaller wins.
  const int type = opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
  std::vector<uint8_t> copy = bytes;
  std::vector<uint8_t> plain = Writer(PNG_FILTER_NONE).Write(width, height, type, bytes);
  std::vector<uint8_t> filtered = Writer(PNG_ALL_FILTERS).Write(width, height, type, copy);
  return filtered.size() < plain.size() ? filtered : plain;
}

std::vector<uint8_t> EncodeIndexedPng(cairo_surface_t* surface, int colours) {
  if (colours < 2 || colours > 256) throw std::invalid_argument("a palette holds 2 to 256 colours");
  int width = 0;
  int height = 0;
  const std::vector<Rgba> pixels = StraightPixels(surface, width, height);
  std::map<Rgba, size_t> counts;
  for (const Rgba& p : pixels) ++counts[p[3] == 0 ? Rgba{0, 0, 0, 0} : p];
  std::vector<std::pair<Rgba, size_t>> distinct(counts.begin(), counts.end());

  // Median cut: split the box of the widest spread at the pixels' median along that channel,
  // until there are enough boxes or none holds two colours.
  std::vector<Box> boxes{{0, distinct.size()}};
  Measure(distinct, boxes[0]);
  while (int(boxes.size()) < colours) {
    const size_t widest =
        size_t(std::max_element(boxes.begin(), boxes.end(),
                                [](const Box& a, const Box& b) { return a.Spread < b.Spread; }) -
               boxes.begin());
    if (boxes[widest].Spread <= 0) break;
    const Box box = boxes[widest];
    const auto first = distinct.begin() + long(box.Begin);
    const auto last = distinct.begin() + long(box.End);
    std::stable_sort(first, last, [&](const auto& a, const auto& b) {
      return a.first[size_t(box.Channel)] < b.first[size_t(box.Channel)];
    });
    size_t total = 0;
    for (auto it = first; it != last; ++it) total += it->second;
    size_t split = box.Begin;
    size_t seen = 0;
    while (split + 1 < box.End && (seen += distinct[split].second) * 2 < total) ++split;
    split = std::max(split, box.Begin + 1);
    boxes[widest] = {box.Begin, split};
    boxes.push_back({split, box.End});
    Measure(distinct, boxes[widest]);
    Measure(distinct, boxes.back());
  }

  // Each box's colour is the mean of its pixels; each distinct colour takes its box's index.
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  std::map<Rgba, uint8_t> index;
  for (const Box& box : boxes) {
    std::array<size_t, 4> sum{};
    size_t n = 0;
    for (size_t i = box.Begin; i < box.End; ++i) {
      for (size_t c = 0; c < 4; ++c) sum[c] += distinct[i].first[c] * distinct[i].second;
      n += distinct[i].second;
      index[distinct[i].first] = uint8_t(palette.size());
    }
    auto mean = [&](size_t c) { return png_byte((sum[c] + n / 2) / n); };
    palette.push_back({mean(0), mean(1), mean(2)});
    alphas.push_back(mean(3));
  }
  std::vector<uint8_t> indices;
  indices.reserve(pixels.size());
  for (const Rgba& p : pixels) indices.push_back(index[p[3] == 0 ? Rgba{0, 0, 0, 0} : p]);

  Writer writer;  // indices of flat areas pack best unfiltered
  png_set_PLTE(writer.Png, writer.Info, palette.data(), int(palette.size()));
  // Only the entries up to the last that is not opaque need their alpha written.
  while (!alphas.empty() && alphas.back() == 255) alphas.pop_back();
  if (!alphas.empty()) {
    png_set_tRNS(writer.Png, writer.Info, alphas.data(), int(alphas.size()), nullptr);
  }
  return writer.Write(width, height, PNG_COLOR_TYPE_PALETTE, indices);
}

}  // namespace cirrolux::art
