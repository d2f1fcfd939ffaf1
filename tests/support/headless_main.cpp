// The main of every test program: headless unless the environment says otherwise, so no test ever
// needs a window or a sound card.
#include <gtest/gtest.h>

#include "tests/support/system.h"

int main(int argc, char** argv) {
  cirrolux::test::SetEnvUnlessSet("SDL_VIDEODRIVER", "dummy");
  cirrolux::test::SetEnvUnlessSet("SDL_AUDIODRIVER", "dummy");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
