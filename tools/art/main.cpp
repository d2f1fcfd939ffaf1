// cirrolux-art: draws every picture of the game.
//   cirrolux-art --fonts DIR --data FILE --splash-source FILE
//       writes the image list and the splash picture as a C++ source file;
//   cirrolux-art --fonts DIR --sheet DIR
//       writes the contact sheet and scene previews for judging the art;
//   cirrolux-art --icons DIR --icon-source FILE
//       writes the desktop icons (PNG at every size, and SVG), and the window's icon, one of those
//       PNGs, as a C++ source file (either option alone writes its own output);
//   cirrolux-art --page-icons DIR
//       writes the page's icons: the tab's, the installed page's and the home screens'.
// The same source always gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/formats/list_files.h"
#include "platform/formats/whole_file.h"
#include "tools/art/finish.h"
#include "tools/art/fonts.h"
#include "tools/art/icon.h"
#include "tools/art/items.h"
#include "tools/art/sheet.h"

namespace {

using namespace cirrolux;

// A C++ source file that compiles the PNG into the game: `function` returns its bytes.
std::string EmbeddedPngSource(const std::vector<uint8_t>& png, const std::string& what,
                              const std::string& header, const std::string& function) {
  std::ostringstream out;
  out << "// Made by cirrolux-art: " << what << ". Do not edit.\n"
      << "#include \"" << header << "\"\n\n"
      << "namespace cirrolux {\n\nnamespace {\n\nconstexpr uint8_t kPng[] = {";
  for (size_t i = 0; i < png.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << unsigned(png[i]) << ',';
  }
  out << "\n};\n\n}  // namespace\n\n"
      << "std::span<const uint8_t> " << function << "() { return kPng; }\n\n"
      << "}  // namespace cirrolux\n";
  return out.str();
}

// Writes the source beside its target and renames it, so a failed run leaves no half file.
void WriteSource(const std::string& path, const std::string& source) {
  WriteWholeFile(path, std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size()));
}

int Usage() {
  std::fprintf(stderr,
               "usage: cirrolux-art --fonts DIR --data FILE --splash-source FILE\n"
               "       cirrolux-art --fonts DIR --sheet DIR\n"
               "       cirrolux-art --icons DIR --icon-source FILE\n"
               "       cirrolux-art --page-icons DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string fonts;
  std::string data;
  std::string splash;
  std::string sheet;
  std::string icons;
  std::string iconSource;
  std::string pageIcons;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    std::string* value = option == "--fonts"           ? &fonts
                         : option == "--data"          ? &data
                         : option == "--splash-source" ? &splash
                         : option == "--sheet"         ? &sheet
                         : option == "--icons"         ? &icons
                         : option == "--icon-source"   ? &iconSource
                         : option == "--page-icons"    ? &pageIcons
                                                       : nullptr;
    if (value == nullptr) return Usage();
    *value = argv[i + 1];
  }
  // The game's pictures need the fonts, and the contact sheet or both outputs of the build.
  const bool gamePictures = !sheet.empty() || !data.empty() || !splash.empty();
  const bool complete = !sheet.empty() || (!data.empty() && !splash.empty());
  if (argc % 2 == 0 || (gamePictures && (fonts.empty() || !complete)) ||
      (!gamePictures && icons.empty() && iconSource.empty() && pageIcons.empty())) {
    return Usage();
  }
  try {
    if (!icons.empty()) {
      std::filesystem::create_directories(icons);
      art::WriteIcons(icons);
    }
    if (!pageIcons.empty()) {
      std::filesystem::create_directories(pageIcons);
      art::WritePageIcons(pageIcons);
    }
    if (!iconSource.empty()) {
      WriteSource(iconSource,
                  EmbeddedPngSource(
                      art::IconPng(art::kWindowIconSize),
                      "the window's icon, a " + std::to_string(art::kWindowIconSize) + " px PNG",
                      "ui/window_icon_picture.h", "WindowIconPng"));
    }
    if (!gamePictures) return 0;
    const art::Fonts typefaces(fonts);
    const art::Art pictures = art::MakeArt(typefaces);
    if (!sheet.empty()) {
      std::filesystem::create_directories(sheet);
      art::WriteContactSheet(pictures, typefaces, sheet + "/contact-sheet.png");
      art::WritePreviews(pictures, sheet);
    }
    if (!data.empty()) {
      std::vector<ImageListItem> list;
      for (const art::Picture& p : pictures.Items) {
        ImageListItem item = art::ListItemOf(p);
        item.Png = art::EncodePng(p);
        list.push_back(std::move(item));
      }
      // Both are written beside their targets and renamed, so a failed run leaves no half file.
      WriteWholeFile(data, SerializeImageList(list));
      WriteSource(splash, EmbeddedPngSource(art::EncodePng(pictures.Splash),
                                            "the splash picture, a 300 x 200 PNG",
                                            "ui/splash_picture.h", "SplashPicturePng"));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cirrolux-art: %s\n", e.what());
    return 1;
  }
  return 0;
}
