#pragma once
// The settings of the game in a page: the 8 bytes of config.dat as the page keeps them in the
// site's storage (hex or base64 text), then the page address's parameters over them. Plain C++,
// so that the rules can be checked anywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/settings.h"

namespace cirrolux {

// The stored text as bytes: 2 hex digits a byte, or base64. Text of neither kind, or cut short,
// gives the bytes that could be read, which may be none.
std::vector<uint8_t> DecodeStoredSettings(const std::string& text);
// The stored bytes as the page writes them: 16 hex digits.
std::string EncodeStoredSettings(const Settings& settings);

// The settings from the stored text: the defaults when nothing is stored, the record of its first
// 8 bytes otherwise. Stored settings of fewer than 8 bytes raise InOutError "Read beyond end of
// file", as a config.dat that short does.
Settings SettingsFromStorage(const std::optional<std::string>& stored);

// The value of parameter `name` in a query string ("?window=1&music=0"), if present.
std::optional<std::string> QueryParameter(const std::string& query, const std::string& name);

// The address's parameters over the settings: window=1 (start in the page, not full screen),
// music=0 or 1, gametime, recoil and motion (0..255) and rate (Hz, 1..65535). A value out of range
// or not a number leaves that setting as it was.
void ApplyPageParameters(const std::string& query, Settings& settings);

}  // namespace cirrolux
