// cirrolux-music: composes the game's music and writes it as an XM module.
#include "platform/formats/whole_file.h"
#include "tools/cli/cli.h"
#include "tools/music/tune.h"

int main(int argc, char** argv) {
  using namespace cirrolux;
  return cli::RunTool("cirrolux-music", "usage: cirrolux-music OUT.xm\n", argc, argv,
                      [](const std::vector<std::string>& args) {
                        if (args.size() != 1) throw cli::UsageError("");
                        WriteWholeFile(args[0], xm::WriteXm(music::ComposeTune()));
                      });
}
