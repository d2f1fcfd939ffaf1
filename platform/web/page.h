#pragma once
// The page around the game, as the C++ side reaches it: each call goes to the page's script
// (web/page.js, the object window.cirroluxPage), which owns the canvas, the dialog and the rest of
// the page.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace cirrolux::page {

// Shows an 800 x 600 picture of RGBA bytes, row by row, on the canvas.
void Present(std::span<const uint8_t> rgba);
// The splash: a picture of RGBA bytes centred on a black canvas, framed; CloseSplash blanks it.
void ShowSplash(std::span<const uint8_t> rgba, int width, int height);
void CloseSplash();
// A modal page dialog with this caption and text; MessageOpen is true until the player closes it.
void ShowMessage(const std::string& caption, const std::string& text);
bool MessageOpen();
// Offers the bytes to the player as a download of that name.
void OfferDownload(const std::string& name, std::span<const uint8_t> bytes);
// The page's full screen, on or off; where the browser asks for a gesture first, it comes at the
// player's next click or key.
void SetFullScreen(bool on);
// Whether the page is in full screen now.
bool InFullScreen();
// Hides the system pointer over the canvas: the game draws its own.
void HidePointer();
// Whether the page is shown: not a hidden tab nor a minimised window. The keyboard focus plays no
// part: a page shown without it (the address bar has it, or the page around its frame) is seen.
bool Visible();
// Whether the pointer is locked to the canvas now.
bool PointerLocked();
// Locks the pointer to the canvas (right-button drag) or releases it.
void LockPointer(bool lock);
// The settings text in the site's storage, if any.
std::optional<std::string> StoredSettings();
// The page address's query string ("?window=1...", or empty).
std::string Query();
// The game has ended: the page says so and offers to play again.
void Ended();
// The lists' bytes are still on their way to the file system (the page fetches them while the
// module starts).
bool DataPending();

}  // namespace cirrolux::page
