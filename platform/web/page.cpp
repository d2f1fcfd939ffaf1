/*
 * Bridges C++ to the page's script through EM_JS functions, each a JavaScript body called with raw
 * pointers into the module's memory. Byte buffers cross as pointer and length and are read through
 * HEAPU8. Strings cross as zero-terminated UTF-8 and are decoded with UTF8ToString. Booleans
 * travel as integers 0 and 1 in both directions. Page texts come back in two calls in PageText:
 * one to get the size, one to copy.
 */
#include "platform/web/page.h"

#include <emscripten/emscripten.h>

namespace cirrolux::page {

namespace {

// clang-format off
EM_JS(void, JsPresent, (const uint8_t* rgba, int bytes), {
  window.cirroluxPage.present(HEAPU8.subarray(rgba, rgba + bytes));
});
// The script reads width * height * 4 bytes; the span's own size is not passed.
EM_JS(void, JsShowSplash, (const uint8_t* rgba, int width, int height), {
  window.cirroluxPage.showSplash(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, JsCloseSplash, (), { window.cirroluxPage.closeSplash(); });
EM_JS(void, JsShowMessage, (const char* caption, const char* text), {
  window.cirroluxPage.showMessage(UTF8ToString(caption), UTF8ToString(text));
});
EM_JS(int, JsMessageOpen, (), { return window.cirroluxPage.messageOpen() ? 1 : 0; });
// slice copies the bytes out of the heap for the download, where the other calls pass a subarray
// view.
EM_JS(void, JsOfferDownload, (const char* name, const uint8_t* bytes, int length), {
  window.cirroluxPage.offerDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, JsSetFullScreen, (int on), { window.cirroluxPage.setFullScreen(on != 0); });
// Asks the document directly rather than the page script.
EM_JS(int, JsInFullScreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, JsHidePointer, (), { window.cirroluxPage.hidePointer(); });
EM_JS(int, JsVisible, (), { return document.visibilityState === 'visible' ? 1 : 0; });
EM_JS(int, JsPointerLocked, (), { return window.cirroluxPage.pointerLocked() ? 1 : 0; });
EM_JS(void, JsLockPointer, (int lock), { window.cirroluxPage.lockPointer(lock != 0); });
// Texts of the page: 0 the stored settings, 1 the query string. Copies at most `size` bytes with
// the terminating zero into `out`; returns the text's length in bytes, or -1 when there is none.
EM_JS(int, JsPageText, (int which, char* out, int size), {
  const text = which === 0 ? window.cirroluxPage.storedSettings() : window.location.search;
  if (text === null || text === undefined) return -1;
  if (size > 0) stringToUTF8(text, out, size);
  return lengthBytesUTF8(text);
});
EM_JS(void, JsEnded, (), { window.cirroluxPage.ended(); });
EM_JS(int, JsDataPending, (), { return window.cirroluxPage.dataPending() ? 1 : 0; });
// clang-format on

std::optional<std::string> PageText(int which) {
  // With size 0, nothing is copied; the call returns only the UTF-8 byte length, or -1 when the
  // text is absent.
  const int length = JsPageText(which, nullptr, 0);
  if (length < 0) return std::nullopt;
  // One extra byte holds the zero that stringToUTF8 writes; resize then trims it.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  JsPageText(which, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

void Present(std::span<const uint8_t> rgba) {
  // The byte count crosses as an int.
  JsPresent(rgba.data(), static_cast<int>(rgba.size()));
}

void ShowSplash(std::span<const uint8_t> rgba, int width, int height) {
  JsShowSplash(rgba.data(), width, height);
}

void CloseSplash() { JsCloseSplash(); }

void ShowMessage(const std::string& caption, const std::string& text) {
  JsShowMessage(caption.c_str(), text.c_str());
}

bool MessageOpen() { return JsMessageOpen() != 0; }

void OfferDownload(const std::string& name, std::span<const uint8_t> bytes) {
  JsOfferDownload(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void SetFullScreen(bool on) { JsSetFullScreen(on ? 1 : 0); }

bool InFullScreen() { return JsInFullScreen() != 0; }

void HidePointer() { JsHidePointer(); }

bool Visible() { return JsVisible() != 0; }

bool PointerLocked() { return JsPointerLocked() != 0; }

void LockPointer(bool lock) { JsLockPointer(lock ? 1 : 0); }

// nullopt tells "no stored settings" apart from an empty text.
std::optional<std::string> StoredSettings() { return PageText(0); }

// An absent query reads as an empty string.
std::string Query() { return PageText(1).value_or(std::string()); }

void Ended() { JsEnded(); }

bool DataPending() { return JsDataPending() != 0; }

}  // namespace cirrolux::page
