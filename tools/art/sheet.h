#pragma once
// Pictures for judging the art: a contact sheet of every item and pattern (with the hit boxes over
// the birds and the airship), and frames composed as the player sees them.
#include <string>

#include "tools/art/fonts.h"
#include "tools/art/items.h"

namespace cirrolux::art {

void WriteContactSheet(const Art& art, const Fonts& fonts, const std::string& path);
// Writes the scene previews as PNG files into the folder.
void WritePreviews(const Art& art, const std::string& folder);

}  // namespace cirrolux::art
