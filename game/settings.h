#pragma once
// The player's settings: "config.dat" beside the executable, one packed 8-byte record that the game
// reads once at start-up and never writes.
#include <cstdint>
#include <string>

#include "platform/formats/settings_file.h"

namespace cirrolux {

#pragma pack(push, 1)
struct Settings {
  uint8_t GameTime;        // length of a game, seconds
  uint8_t FullScreen;      // Boolean byte: start full screen (else in a centred window)
  uint8_t ExclusiveSound;  // Boolean byte: hold the sound device exclusively from the next opening
  uint8_t RecoilInterval;  // the recoil timer, milliseconds
  uint8_t MotionInterval;  // the motion timer, milliseconds
  uint8_t MusicOn;         // Boolean byte: play the music module
  uint16_t SampleRate;     // requested output rate, Hz; stored little-endian in the file
};
#pragma pack(pop)
static_assert(sizeof(Settings) == 8, "Settings is the 8-byte record of config.dat");

// A Boolean byte is false when 0 and true for any other value.
inline bool IsSet(uint8_t booleanByte) { return booleanByte != 0; }

// 180 s games, full screen, exclusive sound, 40 ms timers, music on, 44100 Hz:
// B4 01 01 28 28 01 44 AC.
constexpr Settings DefaultSettings() { return Settings{180, 1, 1, 40, 40, 1, 44100}; }

// Decodes the first 8 bytes of a settings file (little-endian whatever the host).
Settings DecodeSettings(const SettingsBytes& bytes);
// The 8 bytes of a settings file for a record.
SettingsBytes EncodeSettings(const Settings& config);

// Reads the first 8 bytes of the file at `path` into `config`, raising InOutError with the run
// time's message as ReadSettingsFile says. Nothing is checked or clamped.
void LoadSettings(const std::string& path, Settings& config);

}  // namespace cirrolux
