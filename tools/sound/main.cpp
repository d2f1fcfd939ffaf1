// cirrolux-sounds: synthesises the game's sound effects and writes them as the wave list.
#include "platform/formats/list_files.h"
#include "platform/formats/whole_file.h"
#include "tools/cli/cli.h"
#include "tools/sound/sounds.h"

// Writes every sound from MakeGameSounds, in the order returned, as one WAV item of the wave list,
// with no folder or manifest involved. Any argument count other than one raises a UsageError with
// an empty message.
int main(int argc, char** argv) {
  using namespace cirrolux;
  return cli::RunTool("cirrolux-sounds", "usage: cirrolux-sounds OUT.dxw\n", argc, argv,
                      [](const std::vector<std::string>& args) {
                        if (args.size() != 1) throw cli::UsageError("");
                        std::vector<WaveListItem> items;
                        for (const PcmSound& sound : sounds::MakeGameSounds()) {
                          items.push_back({WriteWav(sound)});
                        }
                        WriteWholeFile(args[0], SerializeWaveList(items));
                      });
}
