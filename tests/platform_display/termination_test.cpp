// The signals that ask a program to end reach the game's main loop as SDL's quit event, the way
// closing the window does: each of them, and each time one comes, also after the loop has taken
// the quit event of an earlier one (the first may have come while a message box held the game).
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "platform/sdl/termination.h"

namespace cirrolux {
namespace {

// Takes SDL's events until a quit event comes; whether one came. The limit only ends a wait for a
// quit event that never comes: the watcher queues it as soon as it wakes.
bool QuitEventComes() {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  SDL_Event event;
  while (std::chrono::steady_clock::now() < limit) {
    if (SDL_WaitEventTimeout(&event, 100) == 1 && event.type == SDL_QUIT) return true;
  }
  return false;
}

TEST(TerminationSignals, EverySignalBecomesAQuitEventEachTimeItComes) {
  HandleTerminationSignals();
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  EXPECT_FALSE(TerminationRequested());
  const struct {
    int Signal;
    const char* Name;
  } signals[] = {
      {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}, {SIGTERM, "SIGTERM"}};
  for (const auto& s : signals) {
    SCOPED_TRACE(s.Name);
    ASSERT_EQ(::raise(s.Signal), 0);  // the game's handler, or the default that ends this test
    ASSERT_TRUE(QuitEventComes());
    EXPECT_TRUE(TerminationRequested());
  }
  SDL_Quit();
}

}  // namespace
}  // namespace cirrolux
