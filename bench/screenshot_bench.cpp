// How long a screenshot takes: capturing the 800 x 600 back surface into the 24-bit bitmap and
// writing it as a BMP file (into a temporary folder). Prints the medians.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "platform/formats/bmp.h"

int main() {
  using namespace cirrolux;
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/screenshot-bench-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string path = folder + "/Screen0.bmp";

  std::vector<uint16_t> surface(size_t{800} * 600);
  for (size_t i = 0; i < surface.size(); ++i) surface[i] = static_cast<uint16_t>(i * 40503u);
  Bitmap24 bitmap;
  const bench::Ms capture =
      bench::Median(100, 5, [&] { CaptureRgb565(surface.data(), 800, 600, 800, bitmap); });
  const bench::Ms write = bench::Median(100, 5, [&] {
    WriteBmpFile(path, bitmap);
    ::unlink(path.c_str());
  });
  const bench::Ms both = bench::Median(100, 5, [&] {
    CaptureRgb565(surface.data(), 800, 600, 800, bitmap);
    WriteBmpFile(path, bitmap);
    ::unlink(path.c_str());
  });
  ::rmdir(folder.c_str());
  std::printf("screenshot: capture %.3f ms, write %.3f ms, capture + write median %.3f ms\n",
              capture.count(), write.count(), both.count());
  return 0;
}
