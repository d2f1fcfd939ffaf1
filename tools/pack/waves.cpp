// The wave list: WAV files of plain PCM.
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/catalogue.h"
#include "platform/formats/list_checks.h"
#include "platform/formats/whole_file.h"
#include "tools/cli/cli.h"
#include "tools/pack/commands.h"
#include "tools/pack/item_names.h"
#include "tools/pack/manifest.h"

namespace cirrolux::pack {

namespace {

// This layout appears in manifest error messages and as the comment line of each extracted
// manifest.
constexpr char kLayout[] = "<index> <file.wav>";

// The sound read and checked as the game reads and checks it when it loads the list.
PcmSound Decode(const std::string& what, const std::vector<uint8_t>& wav) {
  return cli::WithContext(what, [&] { return DecodeSound(wav); });
}

}  // namespace

// Reads the manifest, loads and checks each WAV, checks the totals, then serializes the list. The
// output file is written only after every check has passed.
void PackWaves(const std::string& folder, const std::string& out) {
  const auto manifest = (std::filesystem::path(folder) / kWaveManifest).string();
  std::vector<WaveListItem> items;
  // Adds up the value CheckSound returns for each sound, for the limit that CheckListSoundTime
  // enforces on the whole list.
  uint64_t ns = 0;
  for (const ManifestLine& line : ReadManifest(manifest, 1, kLayout)) {
    WaveListItem item{ReadItemFile(folder, line)};
    // The decoded sound is thrown away; the call only makes a bad WAV fail with the manifest line
    // and file name.
    Decode(line.Where + ": " + line.Fields[0], item.Wav);
    ns += CheckSound(item.Wav);
    items.push_back(std::move(item));
  }
  cli::WithContext(manifest, [&] {
    // The count is checked against the catalogue only after every item has been read.
    CheckItemCount(items.size(), kWaveUses.size(), "sounds");
    CheckListSoundTime(ns);
  });
  WriteWholeFile(out, SerializeWaveList(items));
}

void ListWaves(const std::string& file, const std::vector<WaveListItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const PcmSound sound = Decode(file + ": item " + std::to_string(i), items[i].Wav);
    // Samples are interleaved, so frames come from samples divided by channels. For example, 88200
    // stereo samples at 44100 Hz give 44100 frames, or 1.000 s.
    const size_t frames = sound.Samples.size() / sound.Channels;
    const double seconds = static_cast<double>(frames) / sound.SampleRate;
    std::printf("%3zu  %u Hz  %s  %.3f s\n", i, static_cast<unsigned>(sound.SampleRate),
                sound.Channels == 1 ? "mono" : "stereo", seconds);
  }
}

void ExtractWaves(const std::vector<WaveListItem>& items, const std::string& folder) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < items.size(); ++i) {
    // Item i is written as WaveFileName(i) and listed under index i, so the manifest runs 0, 1, 2,
    // … without gaps, as ReadManifest requires for re-packing.
    const std::string name = WaveFileName(i);
    WriteWholeFile((std::filesystem::path(folder) / name).string(), items[i].Wav);
    lines.push_back(std::to_string(i) + " " + name);
  }
  // The header lines start with '#', so ReadManifest skips them when the folder is packed again.
  WriteManifest((std::filesystem::path(folder) / kWaveManifest).string(),
                "# The wave list: one sound a line, in index order from 0.\n"
                "# " +
                    std::string(kLayout) + "\n",
                lines);
}

}  // namespace cirrolux::pack
