// The image list: PNG pictures with their pattern size and transparent colour.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "tools/cli/cli.h"
#include "tools/pack/commands.h"
#include "tools/pack/item_names.h"
#include "tools/pack/manifest.h"
#include "tools/pack/picture.h"

namespace cirrolux::pack {

namespace {

constexpr char kLayout[] =
    "<index> <file.png> <pattern width> <pattern height> <transparent colour RRGGBB or none>";

uint16_t PatternSide(const ManifestLine& line, const std::string& text, const char* side) {
  if (const auto value = cli::ParseNumber(text, 65535)) return static_cast<uint16_t>(*value);
  FailAt(line, std::string("pattern ") + side + " '" + text + "' is not a number from 0 to 65535");
}

// "RRGGBB" in hexadecimal, or "none" for a picture drawn without a transparent colour.
void ParseColour(const ManifestLine& line, const std::string& text, ImageListItem& item) {
  if (text == "none") {
    item.Transparent = false;
    item.TransparentColour = 0;
    return;
  }
  const bool hex = text.size() == 6 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
                     return std::isxdigit(c) != 0;
                   });
  if (!hex) {
    FailAt(line, "transparent colour '" + text + "' is neither RRGGBB in hexadecimal nor none");
  }
  uint32_t colour = 0;
  std::from_chars(text.data(), text.data() + text.size(), colour, 16);
  item.Transparent = true;
  item.TransparentColour = colour;
}

std::string ColourText(const ImageListItem& item) {
  if (!item.Transparent) return "none";
  char text[8];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(item.TransparentColour));
  return text;
}

PictureSize Decode(const std::string& what, const std::vector<uint8_t>& png) {
  return cli::WithContext(what, [&] { return DecodePng(png); });
}

}  // namespace

size_t PackImages(const std::string& folder, const std::string& out) {
  const auto manifest = (std::filesystem::path(folder) / kImageManifest).string();
  std::vector<ImageListItem> items;
  for (const ManifestLine& line : ReadManifest(manifest, 4, kLayout)) {
    const std::string& file = line.fields[0];
    ImageListItem item;
    item.Png = ReadItemFile(folder, line);
    const PictureSize picture = Decode(line.where + ": " + file, item.Png);
    item.PatternWidth = PatternSide(line, line.fields[1], "width");
    item.PatternHeight = PatternSide(line, line.fields[2], "height");
    if (item.PatternWidth > picture.Width || item.PatternHeight > picture.Height) {
      FailAt(line, "pattern " + line.fields[1] + "x" + line.fields[2] +
                       " is larger than the picture " + file + " (" +
                       std::to_string(picture.Width) + "x" + std::to_string(picture.Height) + ")");
    }
    ParseColour(line, line.fields[3], item);
    items.push_back(std::move(item));
  }
  WriteWholeFile(out, SerializeImageList(items));
  return items.size();
}

void ListImages(const std::string& file, const std::vector<ImageListItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const ImageListItem& item = items[i];
    const PictureSize picture = Decode(file + ": item " + std::to_string(i), item.Png);
    // Cells of the pattern size that fit whole; a side of 0 is the whole picture.
    const int width = item.PatternWidth != 0 ? item.PatternWidth : picture.Width;
    const int height = item.PatternHeight != 0 ? item.PatternHeight : picture.Height;
    const int patterns = (picture.Width / width) * (picture.Height / height);
    std::printf("%3zu  pattern %ux%u  key %s  picture %dx%d  patterns %d\n", i,
                unsigned{item.PatternWidth}, unsigned{item.PatternHeight}, ColourText(item).c_str(),
                picture.Width, picture.Height, patterns);
  }
}

void ExtractImages(const std::vector<ImageListItem>& items, const std::string& folder) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < items.size(); ++i) {
    const ImageListItem& item = items[i];
    const std::string name = ImageFileName(i);
    WriteWholeFile((std::filesystem::path(folder) / name).string(), item.Png);
    lines.push_back(std::to_string(i) + " " + name + " " + std::to_string(item.PatternWidth) + " " +
                    std::to_string(item.PatternHeight) + " " + ColourText(item));
  }
  WriteManifest((std::filesystem::path(folder) / kImageManifest).string(),
                "# The image list: one picture a line, in index order from 0.\n"
                "# " + std::string(kLayout) + "\n"
                "# A pattern side of 0 is the whole picture; 'none' draws every pixel.\n",
                lines);
}

}  // namespace cirrolux::pack
