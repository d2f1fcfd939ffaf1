// cirrolux-config: prepares the settings file "config.dat" that the game only ever reads, and shows
// what an existing one holds.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "game/settings.h"
#include "platform/formats/whole_file.h"
#include "tools/cli/cli.h"

namespace cirrolux {
namespace {

constexpr char kUsage[] =
    "usage: cirrolux-config write FILE [OPTION VALUE]...\n"
    "       cirrolux-config show FILE\n"
    "options of write (what is not given keeps its default):\n"
    "  --game-time N              length of a game in seconds, 0..255 (180)\n"
    "  --fullscreen on|off        start full screen, else in a window (on)\n"
    "  --exclusive-sound on|off   hold the sound device exclusively (on)\n"
    "  --recoil-ms N              recoil time, ms, 0..255; 0: a recoil never ends (40)\n"
    "  --motion-ms N              motion step, ms, 0..255; 0: nothing moves (40)\n"
    "  --music on|off             play the music (on)\n"
    "  --sample-rate N            sample rate for the sound device, Hz, 0..65535 (44100)\n";

// One setting of the record: its name on the command line and in `show`, and how to reach it.
struct Setting {
  const char* Name;
  bool Boolean;  // on|off, else a number from 0 to `max`
  uint32_t Max;
  uint32_t (*Get)(const Settings&);
  void (*Set)(Settings&, uint32_t);
};

enum class Kind { Number, OnOff };

// The setting of one field of the record: a number takes any value the field's width holds, a
// Boolean byte is written as 0 or 1.
template <auto Field>
constexpr Setting Reach(const char* name, Kind kind) {
  using Type = std::remove_cvref_t<decltype(Settings{}.*Field)>;
  return {name, kind == Kind::OnOff, kind == Kind::OnOff ? 1u : std::numeric_limits<Type>::max(),
          [](const Settings& c) -> uint32_t { return c.*Field; },
          [](Settings& c, uint32_t v) { c.*Field = static_cast<Type>(v); }};
}

const Setting kSettings[] = {
    Reach<&Settings::GameTime>("game-time", Kind::Number),
    Reach<&Settings::FullScreen>("fullscreen", Kind::OnOff),
    Reach<&Settings::ExclusiveSound>("exclusive-sound", Kind::OnOff),
    Reach<&Settings::RecoilInterval>("recoil-ms", Kind::Number),
    Reach<&Settings::MotionInterval>("motion-ms", Kind::Number),
    Reach<&Settings::MusicOn>("music", Kind::OnOff),
    Reach<&Settings::SampleRate>("sample-rate", Kind::Number),
};

const Setting& FindSetting(const std::string& option) {
  for (const Setting& setting : kSettings) {
    if (option == std::string("--") + setting.Name) return setting;
  }
  throw cli::UsageError("unknown option " + option);
}

uint32_t ParseValue(const Setting& setting, const std::string& text) {
  if (setting.Boolean) {
    if (text == "on") return 1;
    if (text == "off") return 0;
    throw cli::UsageError(std::string("--") + setting.Name + " takes on or off, not '" + text +
                          "'");
  }
  if (const auto value = cli::ParseNumber(text, setting.Max)) return *value;
  throw cli::UsageError(std::string("--") + setting.Name + " takes a number from 0 to " +
                        std::to_string(setting.Max) + ", not '" + text + "'");
}

void Write(const std::vector<std::string>& args) {
  Settings config = DefaultSettings();
  for (size_t i = 2; i < args.size(); i += 2) {
    const Setting& setting = FindSetting(args[i]);
    if (i + 1 == args.size()) throw cli::UsageError(args[i] + " needs a value");
    setting.Set(config, ParseValue(setting, args[i + 1]));
  }
  WriteWholeFile(args[1], EncodeSettings(config));
}

// A Boolean byte counts as on for any value but 0; a value the tool would not write is shown too.
std::string ShowValue(const Setting& setting, uint32_t value) {
  if (!setting.Boolean) return std::to_string(value);
  if (value == 0) return "off";
  return value == 1 ? "on" : "on (byte " + std::to_string(value) + ")";
}

void Show(const std::string& path) {
  Settings config{};
  cli::WithContext(path, [&] { LoadSettings(path, config); });
  for (const Setting& setting : kSettings) {
    std::printf("%-16s %s\n", setting.Name, ShowValue(setting, setting.Get(config)).c_str());
  }
}

void Run(const std::vector<std::string>& args) {
  if (args.empty()) throw cli::UsageError("");
  if (args[0] == "write") {
    if (args.size() < 2) throw cli::UsageError("write needs the FILE to write");
    return Write(args);
  }
  if (args[0] == "show") {
    if (args.size() != 2) throw cli::UsageError("show takes one FILE");
    return Show(args[1]);
  }
  throw cli::UsageError("unknown command '" + args[0] + "'");
}

}  // namespace
}  // namespace cirrolux

int main(int argc, char** argv) {
  return cirrolux::cli::RunTool("cirrolux-config", cirrolux::kUsage, argc, argv, cirrolux::Run);
}
