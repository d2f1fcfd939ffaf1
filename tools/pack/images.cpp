// The image list: PNG pictures with their pattern size and transparent colour.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <iostream>

#include "platform/catalogue.h"
#include "platform/formats/list_checks.h"
#include "platform/formats/whole_file.h"
#include "platform/sdl/image_list.h"
#include "tools/cli/cli.h"
#include "tools/pack/commands.h"
#include "tools/pack/item_names.h"
#include "tools/pack/manifest.h"

namespace cirrolux::pack {

namespace {

// Used in errors and written at the head of extracted manifests, so both describe the same
// columns.
constexpr char kLayout[] =
    "<index> <file.png> <pattern width> <pattern height> <transparent colour RRGGBB or none>";

uint16_t PatternSide(const ManifestLine& line, const std::string& text, const char* side) {
  // The bound 65535 lets the parsed value fit uint16_t without loss.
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
  // Exactly six hexadecimal digits: "fff" and "0xFFFFFF" both fail here.
  const bool hex = text.size() == 6 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
                     return std::isxdigit(c) != 0;
                   });
  if (!hex) {
    FailAt(line, "transparent colour '" + text + "' is neither RRGGBB in hexadecimal nor none");
  }
  uint32_t colour = 0;
  // After the check from_chars reads all six digits, "FF00FF" giving 0xFF00FF; a colour of 0 is
  // valid, since Transparent separates it from "none".
  std::from_chars(text.data(), text.data() + text.size(), colour, 16);
  item.Transparent = true;
  item.TransparentColour = colour;
}

std::string ColourText(const ImageListItem& item) {
  if (!item.Transparent) return "none";
  char text[8];
  // Six uppercase digits, 0x00FF00 becoming "00FF00", the form ParseColour reads back.
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(item.TransparentColour));
  return text;
}

// The picture decoded and checked as the game decodes and checks it when it loads the list.
Sprite Decode(const std::string& what, const ImageListItem& item, const ImageUse* use) {
  // Callers build `what` to name the manifest line or list item, which cli::WithContext wraps
  // around the decode.
  return cli::WithContext(what, [&] { return DecodeImageItem(item, use); });
}

}  // namespace

void PackImages(const std::string& folder, const std::string& out) {
  const auto manifest = (std::filesystem::path(folder) / kImageManifest).string();
  std::vector<ImageListItem> items;
  uint64_t pixels = 0;
  for (const ManifestLine& line : ReadManifest(manifest, 4, kLayout)) {
    const std::string& file = line.Fields[0];
    ImageListItem item;
    item.Png = ReadItemFile(folder, line);
    item.PatternWidth = PatternSide(line, line.Fields[1], "width");
    item.PatternHeight = PatternSide(line, line.Fields[2], "height");
    ParseColour(line, line.Fields[3], item);
    // Uses are matched by position: the n-th line is checked against the n-th entry of kImageUses,
    // and lines beyond that list are decoded with no use.
    const ImageUse* use = items.size() < kImageUses.size() ? &kImageUses[items.size()] : nullptr;
    const Sprite sprite = Decode(line.Where + ": " + file, item, use);
    // Summed in 64 bits over all pictures for CheckListPixels below.
    pixels += static_cast<uint64_t>(sprite.Width) * static_cast<uint64_t>(sprite.Height);
    // Allowed, since a missing pattern draws nothing, but most likely not meant.
    if (use != nullptr && sprite.PatternCount() < use->Patterns) {
      std::cerr << "cirrolux-pack: note: " << line.Where << ": the game draws patterns 0 to "
                << use->Patterns - 1 << " of the " << use->Name << "; " << file << " has "
                << sprite.PatternCount() << '\n';
    }
    items.push_back(std::move(item));
  }
  // The count and pixel total are known only after the last line, and both are checked before
  // WriteWholeFile, so a failing folder writes nothing.
  cli::WithContext(manifest, [&] {
    CheckItemCount(items.size(), kImageUses.size(), "pictures");
    CheckListPixels(pixels);
  });
  WriteWholeFile(out, SerializeImageList(items));
}

void ListImages(const std::string& file, const std::vector<ImageListItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const ImageListItem& item = items[i];
    // Decoded with no use, so an item past the game's uses still lists.
    const Sprite picture = Decode(file + ": item " + std::to_string(i), item, nullptr);
    std::printf("%3zu  pattern %ux%u  key %s  picture %dx%d  patterns %d\n", i,
                unsigned{item.PatternWidth}, unsigned{item.PatternHeight}, ColourText(item).c_str(),
                picture.Width, picture.Height, picture.PatternCount());
  }
}

void ExtractImages(const std::vector<ImageListItem>& items, const std::string& folder) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < items.size(); ++i) {
    const ImageListItem& item = items[i];
    // File names come from the index and lines are kept in index order, so packing the folder
    // again rebuilds the list in the same order.
    const std::string name = ImageFileName(i);
    WriteWholeFile((std::filesystem::path(folder) / name).string(), item.Png);
    // Fields in the order and forms the manifest parser reads, with the colour as ColourText gives
    // it.
    lines.push_back(std::to_string(i) + " " + name + " " + std::to_string(item.PatternWidth) + " " +
                    std::to_string(item.PatternHeight) + " " + ColourText(item));
  }
  WriteManifest((std::filesystem::path(folder) / kImageManifest).string(),
                "# The image list: one picture a line, in index order from 0.\n"
                "# " +
                    std::string(kLayout) +
                    "\n"
                    "# A pattern side of 0 is the whole picture; 'none' draws every pixel.\n",
                lines);
}

}  // namespace cirrolux::pack
