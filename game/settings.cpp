/*
 * Converts between the Settings record and the eight bytes of the settings file, one byte per
 * field in declaration order with the sample rate last. LoadSettings chains ReadSettingsFile into
 * DecodeSettings.
 */
#include "game/settings.h"

#include "platform/formats/settings_file.h"

namespace cirrolux {

Settings DecodeSettings(const SettingsBytes& bytes) {
  Settings config{};
  config.GameTime = bytes[0];
  config.FullScreen = bytes[1];
  config.ExclusiveSound = bytes[2];
  config.RecoilInterval = bytes[3];
  config.MotionInterval = bytes[4];
  config.MusicOn = bytes[5];
  // Low byte first: the default's bytes 44 AC give 0x44 | 0xAC << 8 = 0xAC44 = 44100.
  config.SampleRate = static_cast<uint16_t>(bytes[6] | (bytes[7] << 8));
  return config;
}

SettingsBytes EncodeSettings(const Settings& config) {
  SettingsBytes bytes{};
  bytes[0] = config.GameTime;
  bytes[1] = config.FullScreen;
  bytes[2] = config.ExclusiveSound;
  bytes[3] = config.RecoilInterval;
  bytes[4] = config.MotionInterval;
  bytes[5] = config.MusicOn;
  // The reverse of the decoding: 44100 splits into 0x44, then 0xAC.
  bytes[6] = static_cast<uint8_t>(config.SampleRate & 0xFF);
  bytes[7] = static_cast<uint8_t>(config.SampleRate >> 8);
  return bytes;
}

void LoadSettings(const std::string& path, Settings& config) {
  config = DecodeSettings(ReadSettingsFile(path));
}

}  // namespace cirrolux
