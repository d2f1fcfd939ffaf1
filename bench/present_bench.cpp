// How long presenting one frame takes on this machine's screen (run it under Xvfb to see the
// virtual X server): prints the renderer chosen and the median time of PresentFrame.
//   present_bench [fullscreen]
// SDL_RENDER_DRIVER=opengl forces SDL's OpenGL renderer for comparison.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "bench/bench_timing.h"
#include "platform/sdl/sdl_display.h"

int main(int argc, char** argv) {
  using namespace cirrolux;
  const bool fullScreen = argc > 1 && std::strcmp(argv[1], "fullscreen") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  try {
    SdlDisplay display("present bench");
    display.SetFullScreenOption(fullScreen);
    const bench::Ms open = bench::Median(1, 0, [&] { display.OpenDisplay(); });
    const bench::Ms reopen = bench::Median(5, 0, [&] { display.OpenDisplay(); });
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(display.WindowId())), &info);
    uint16_t colour = 0;
    const bench::Ms present = bench::Median(300, 30, [&] {
      display.ClearSurface(colour += 0x0841);
      SDL_PumpEvents();
      display.PresentFrame();
    });
    std::printf("present (%s, %s, %s): median %.3f ms; present waits: %s, refresh %.2f Hz\n",
                SDL_GetCurrentVideoDriver(), info.name, fullScreen ? "full screen" : "windowed",
                present.count(), display.PresentWaits() ? "yes" : "no",
                1 / std::chrono::duration<double>(display.RefreshPeriod()).count());
    std::printf("first opening %.1f ms, reopening median %.1f ms\n", open.count(), reopen.count());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    status = 1;
  }
  SDL_Quit();
  return status;
}
