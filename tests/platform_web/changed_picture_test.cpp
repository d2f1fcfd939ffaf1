// The page hands the browser only the frames that differ from the one the canvas shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/web/changed_picture.h"

namespace cirrolux {
namespace {

TEST(ChangedPicture, OnlyAFrameThatDiffersFromTheShownOneIsNew) {
  ChangedPicture shown;
  std::vector<uint16_t> frame(12, 0x1234);
  EXPECT_TRUE(shown.Take(frame)) << "the first frame";
  EXPECT_FALSE(shown.Take(frame)) << "the same frame again";

  struct Case {
    const char* What;
    size_t Pixel;
  };
  const Case cases[] = {{"the first pixel", 0}, {"a middle pixel", 5}, {"the last pixel", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The flip stays in `frame`, so each case starts from the frame the previous case left shown
    // and differs from it in one bit of one pixel.
    frame[c.Pixel] ^= 0x0001;
    EXPECT_TRUE(shown.Take(frame));
    EXPECT_FALSE(shown.Take(frame)) << "the changed frame is the shown one now";
  }
}

TEST(ChangedPicture, AFrameOfAnotherSizeIsNew) {
  ChangedPicture shown;
  const std::vector<uint16_t> frame(12, 0);
  EXPECT_TRUE(shown.Take(frame));
  // Eleven zeros match the first eleven pixels of the shown frame, yet a different length alone
  // makes the frame new.
  EXPECT_TRUE(shown.Take(std::vector<uint16_t>(11, 0)));
  // The shown frame is now the 11-pixel one, so the 12-pixel frame is new again.
  EXPECT_TRUE(shown.Take(frame));
}

TEST(ChangedPicture, TheSameFrameIsNewAfterTheCanvasWasDrawnOtherwise) {
  ChangedPicture shown;
  const std::vector<uint16_t> frame(12, 0x00FF);
  EXPECT_TRUE(shown.Take(frame));
  // After Forget, no frame counts as shown, so an identical frame is taken again.
  shown.Forget();
  EXPECT_TRUE(shown.Take(frame));
  EXPECT_FALSE(shown.Take(frame));
}

}  // namespace
}  // namespace cirrolux
