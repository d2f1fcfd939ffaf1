// Lists at the limits of their format load within the memory the design allows
// (docs/formats.md, "What a list costs"): each list is loaded in a child process, which reports
// how far the load raised its peak resident memory. The figures are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/formats/list_checks.h"
#include "platform/formats/list_files.h"
#include "platform/formats/wav.h"
#include "tests/platform_display/test_pictures.h"
#include "tests/support/process.h"

namespace cirrolux {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// Under AddressSanitizer every byte has a shadow of an eighth of a byte and every block a margin;
// freed blocks would be kept in quarantine, which the child is told not to do. A build without it
// uses less.
constexpr double kCheckerShare = 1.25;
constexpr double kSlackBytes = 8 * kMiB;

struct Peak {
  long Rate = 0;
  double Bytes = 0;
};

Peak LoadInChild(const std::vector<std::string>& args) {
  std::string asan = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
  asan += std::string(asan.empty() ? "" : ":") +
          "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
  test::ProcessOptions options;
  options.Env = {{"ASAN_OPTIONS", asan}, {"SDL_AUDIODRIVER", "dummy"}};
  options.Timeout = std::chrono::milliseconds(120000);
  const test::ProcessResult run = test::RunProcess(LIST_PEAK, args, options);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  Peak peak;
  long bytes = -1;
  std::istringstream lines(run.Out);
  for (std::string line; std::getline(lines, line);) {
    std::sscanf(line.c_str(), "rate %ld", &peak.Rate);
    std::sscanf(line.c_str(), "peak %ld", &bytes);
  }
  EXPECT_GE(bytes, 0) << run.Out;
  peak.Bytes = static_cast<double>(bytes);
  return peak;
}

// Fourteen sounds of two minutes in all at 1000 Hz, played on a device at 192000 Hz, the highest
// rate the game asks for: every second of sound grows 192-fold, to 768000 bytes.
TEST(ListMemory, AWaveListAtTheLimitsStaysWithinItsBound) {
  const test::TempFolder folder;
  constexpr uint32_t kRate = 1000;
  constexpr uint32_t kDeviceRate = 192000;
  constexpr size_t kSounds = 14;
  const uint32_t frames = static_cast<uint32_t>(kMaxListSoundNs / 1'000'000'000u * kRate / kSounds);
  PcmSound sound;
  sound.SampleRate = kRate;
  sound.Channels = 1;
  for (uint32_t i = 0; i < frames; ++i)
    sound.Samples.push_back(static_cast<int16_t>((i * 7919) % 20000 - 10000));
  std::vector<WaveListItem> items(kSounds, WaveListItem{WriteWav(sound)});
  const std::vector<uint8_t> list = SerializeWaveList(items);
  folder.Write("data.dxw", std::string(list.begin(), list.end()));

  const Peak peak = LoadInChild({"waves", folder.File("data.dxw"), std::to_string(kDeviceRate)});
  ASSERT_EQ(peak.Rate, kDeviceRate) << "the dummy device did not take the rate";
  // The bound: the file and its items, the decoded samples, every sound at the device's rate
  // (16-bit stereo) and, while one sound converts, the converter's room of up to 4 times it.
  const double converted = double{kDeviceRate} * 4.0 * frames / kRate;
  const double bound =
      2.0 * static_cast<double>(list.size()) + 2.0 * frames * kSounds + converted * (kSounds + 4);
  std::printf(
      "wave list of %zu bytes, %.3f s at %u Hz, on a device at %u Hz: peak grew by "
      "%.1f MiB (bound %.1f MiB, with the checker's share %.1f MiB)\n",
      list.size(), double(frames) * kSounds / kRate, kRate, kDeviceRate, peak.Bytes / kMiB,
      bound / kMiB, (bound * kCheckerShare + kSlackBytes) / kMiB);
  EXPECT_LE(peak.Bytes, bound * kCheckerShare + kSlackBytes);
}

// Sixteen pictures of 1024 x 1024, 16 Mi pixels in all, cut into 1-pixel patterns with no
// transparent colour: every pixel is a pattern with one opaque run, the most a picture can cost.
TEST(ListMemory, AnImageListAtTheLimitsStaysWithinItsBound) {
  const test::TempFolder folder;
  constexpr int kSide = 1024;
  constexpr size_t kPictures = kMaxListPixels / (kSide * kSide);
  ImageListItem item;
  item.PatternWidth = 1;
  item.PatternHeight = 1;
  item.Transparent = false;
  item.Png = test::MakePng(kSide, kSide,
                           [](int x, int y) { return static_cast<uint32_t>(x * 4099 + y * 131); });
  const std::vector<uint8_t> list = SerializeImageList(std::vector<ImageListItem>(kPictures, item));
  folder.Write("data.dxg", std::string(list.begin(), list.end()));

  const Peak peak = LoadInChild({"images", folder.File("data.dxg")});
  // The bound: the file and its items, 10 bytes a pixel kept (the 16-bit picture, a run and the
  // start of a cell row's runs), and for each picture decoding (two at once on two cores; up to
  // eight where there are more) 10 bytes a pixel of the decoder's picture and its copies.
  const double pixels = static_cast<double>(kMaxListPixels);
  const double bound =
      2.0 * static_cast<double>(list.size()) + 10.0 * pixels + 8 * 10.0 * kSide * kSide;
  std::printf(
      "image list of %zu bytes, %zu pictures of %dx%d: peak grew by %.1f MiB (bound %.1f "
      "MiB, with the checker's share %.1f MiB)\n",
      list.size(), kPictures, kSide, kSide, peak.Bytes / kMiB, bound / kMiB,
      (bound * kCheckerShare + kSlackBytes) / kMiB);
  EXPECT_LE(peak.Bytes, bound * kCheckerShare + kSlackBytes);
}

}  // namespace
}  // namespace cirrolux
