#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/formats/rgb565.h"
#include "platform/formats/whole_file.h"
#include "platform/sdl/graphics_device.h"
#include "platform/sdl/image_list.h"
#include "platform/sdl/present_check.h"
#include "platform/sdl/termination.h"
#include "platform/sprite.h"
#include "platform/surface_viewport.h"

namespace cirrolux {

namespace {

using std::chrono::nanoseconds;

constexpr int kDisplayBits = 16;

nanoseconds SimulatedVsyncPeriod() {
  const char* hz = std::getenv(SdlDisplay::kSimulateVsyncVariable);
  const double rate = hz != nullptr ? std::atof(hz) : 0.0;
  if (rate <= 0.0) return nanoseconds(0);
  return std::chrono::duration_cast<nanoseconds>(
      std::chrono::duration<double, std::nano>(1e9 / rate));
}

// Whether an OpenGL renderer draws with one of Mesa's software rasterisers: there SDL's own
// software renderer presents several times faster.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const unsigned char*(SDLCALL*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(name);
  const std::array<const char*, 4> software = {"llvmpipe", "softpipe", "swrast",
                                               "Software Rasterizer"};
  return std::ranges::any_of(
      software, [text](const char* soft) { return std::strstr(text, soft) != nullptr; });
}

}  // namespace

struct SdlDisplay::Impl {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  bool Software = false;
  bool Open = false;
  bool FullScreen = false;
  std::function<void()> Closing;

  std::vector<uint16_t> Surface = std::vector<uint16_t>(size_t{kSurfaceWidth} * kSurfaceHeight);
  std::vector<Sprite> Items;

  // Whether the accelerated renderer is worth trying; cleared once it proved to rasterise in
  // software, so that later openings go straight to the software renderer.
  bool TryAccelerated = HasGraphicsDevice();
  PresentWaitCheck PresentWaits;
  // The loop's own clock, on which the presents' returns are judged and simulated refreshes fall.
  SystemClock Clock;
  // The refresh period of a screen that tests simulate (0: none); see kSimulateVsyncVariable.
  nanoseconds SimulatedVsync = SimulatedVsyncPeriod();

  Surface16 Target() { return {Surface.data(), kSurfaceWidth, kSurfaceHeight, kSurfaceWidth}; }

  WindowGeometry Geometry() const {
    WindowGeometry g;
    SDL_GetWindowSize(Window, &g.WindowW, &g.WindowH);
    if (Renderer == nullptr ||
        SDL_GetRendererOutputSize(Renderer, &g.DrawableW, &g.DrawableH) != 0) {
      SDL_GetWindowSizeInPixels(Window, &g.DrawableW, &g.DrawableH);
    }
    return g;
  }

  SDL_Renderer* CreateRenderer() {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (chosen != nullptr && *chosen != '\0') {  // the player's own choice stands
      return SDL_CreateRenderer(Window, -1, SDL_RENDERER_PRESENTVSYNC);
    }
    if (TryAccelerated) {
      SDL_Renderer* r =
          SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (r != nullptr && !RasterisesInSoftware(r)) return r;
      if (r != nullptr) SDL_DestroyRenderer(r);
      TryAccelerated = false;
    }
    return SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
  }

  bool CreateTexture() {
    // 32-bit, filled from the 16-bit surface through a lookup table. SDL's OpenGL renderers have
    // no 16-bit textures (SDL would convert every frame itself), and its software renderer scales
    // a 16-bit texture onto a 32-bit window with its slow generic blitter: about 19 ms a frame at
    // 1920 x 1080, against 2 ms this way.
    Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                kSurfaceWidth, kSurfaceHeight);
    if (Texture == nullptr) return false;
    // Scaled pictures look smoother filtered; the software renderer stays with the cheaper
    // nearest pixel.
    SDL_SetTextureScaleMode(Texture, Software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return true;
  }

  bool UploadSurface() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(Texture, nullptr, &pixels, &pitch) != 0) return false;
    const uint32_t* xrgb = XrgbOfRgb565();
    for (int y = 0; y < kSurfaceHeight; ++y) {
      const uint16_t* src = Surface.data() + static_cast<size_t>(y) * kSurfaceWidth;
      auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                              static_cast<ptrdiff_t>(y) * pitch);
      for (int x = 0; x < kSurfaceWidth; ++x) dst[x] = xrgb[src[x]];
    }
    SDL_UnlockTexture(Texture);
    return true;
  }

  void Release() {
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
    Texture = nullptr;
    Renderer = nullptr;
    LeaveFullScreen();
  }

  // These change the window and the renderer, which the pointers above only point to: const
  // would say they leave the display as it was.
  // NOLINTBEGIN(readability-make-member-function-const)
  void LeaveFullScreen() {
    SDL_SetWindowMouseGrab(Window, SDL_FALSE);
    SDL_SetWindowFullscreen(Window, 0);
  }

  void ShowWindow() {
    SDL_ShowWindow(Window);
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own cursor
  }

  // The window over the whole screen it is on, before it asks for full screen: a window manager
  // gives a full-screen window the screen, but with none (a kiosk, an arcade cabinet, a bare
  // X session) nobody would, and the picture scaled for the screen would be cut to the window.
  void CoverScreen() {
    SDL_Rect bounds{};
    const int screen = std::max(0, SDL_GetWindowDisplayIndex(Window));
    if (SDL_GetDisplayBounds(screen, &bounds) != 0) return;
    SDL_SetWindowBordered(Window, SDL_FALSE);
    SDL_SetWindowSize(Window, bounds.w, bounds.h);
    SDL_SetWindowPosition(Window, bounds.x, bounds.y);
  }

  void PlaceWindowed() {
    LeaveFullScreen();
    SDL_SetWindowBordered(Window, SDL_TRUE);
    SDL_SetWindowSize(Window, kSurfaceWidth, kSurfaceHeight);
    const auto screen = static_cast<unsigned>(std::max(0, SDL_GetWindowDisplayIndex(Window)));
    const auto centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_MASK | screen);
    SDL_SetWindowPosition(Window, centred, centred);
  }

  // The black bars beside or above and below the picture; drawn every frame, since a renderer
  // may hand out a back buffer with old content.
  void DrawBars(int drawableW, int drawableH, const ViewRect& v) {
    const SDL_Rect bars[] = {{0, 0, v.X, drawableH},
                             {v.X + v.W, 0, drawableW - v.X - v.W, drawableH},
                             {v.X, 0, v.W, v.Y},
                             {v.X, v.Y + v.H, v.W, drawableH - v.Y - v.H}};
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(Renderer, &bar);
    }
  }
  // NOLINTEND(readability-make-member-function-const)
};

SdlDisplay::SdlDisplay(const std::string& caption) : impl_(std::make_unique<Impl>()) {
  // Window surfaces (SDL's software renderer) go straight to the window system instead of through
  // a hidden OpenGL renderer, which on a software rasteriser costs several times more.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // The full screen is the desktop's, never a changed video mode, so there is nothing to give back
  // when the player turns to another window or monitor: the game stays where it is. Older SDL
  // releases, or SDL_VIDEO_MINIMIZE_ON_FOCUS_LOSS in the environment, would minimise it.
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0", SDL_HINT_OVERRIDE);
  impl_->Window =
      SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       kSurfaceWidth, kSurfaceHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (impl_->Window == nullptr) {
    throw GameError(std::string("Cannot create the game's window: ") + SDL_GetError());
  }
}

SdlDisplay::~SdlDisplay() {
  try {
    CloseDisplay();
  } catch (...) {
    // A failing closing handler must not escape a destructor; the display is released anyway.
  }
  SDL_DestroyWindow(impl_->Window);
}

bool SdlDisplay::SurfaceReady() {
  Impl& d = *impl_;
  if (d.Open && d.Texture == nullptr) d.CreateTexture();  // a texture lost at the last present
  return d.Open && d.Texture != nullptr;
}

void SdlDisplay::ClearSurface(uint16_t colour) {
  std::fill(impl_->Surface.begin(), impl_->Surface.end(), colour);
}

void SdlDisplay::DrawPattern(int index, int32_t x, int32_t y, int pattern) {
  if (index < 0 || static_cast<size_t>(index) >= impl_->Items.size()) throw ListIndexError(index);
  DrawSprite(impl_->Items[static_cast<size_t>(index)], pattern, x, y, impl_->Target());
}

void SdlDisplay::PresentFrame() {
  Impl& d = *impl_;
  if (!d.Open || d.Texture == nullptr) return;
  if (!d.UploadSurface()) {
    // The renderer lost its texture (a device reset): SurfaceReady makes a new one for the next
    // frame.
    SDL_DestroyTexture(d.Texture);
    d.Texture = nullptr;
    return;
  }
  const WindowGeometry g = d.Geometry();
  const ViewRect v = FitSurface(g.DrawableW, g.DrawableH, kSurfaceWidth, kSurfaceHeight);
  const SDL_Rect target{v.X, v.Y, v.W, v.H};
  d.DrawBars(g.DrawableW, g.DrawableH, v);
  SDL_RenderCopy(d.Renderer, d.Texture, nullptr, &target);
  SDL_RenderPresent(d.Renderer);
  if (d.SimulatedVsync != nanoseconds(0)) {
    std::this_thread::sleep_for(d.SimulatedVsync -
                                d.Clock.Now().time_since_epoch() % d.SimulatedVsync);
  }
  if (d.PresentWaits.Waits()) d.PresentWaits.Presented(d.Clock.Now(), RefreshPeriod());
}

void SdlDisplay::SetFullScreenOption(bool fullScreen) { impl_->FullScreen = fullScreen; }

bool SdlDisplay::FullScreenOption() const { return impl_->FullScreen; }

void SdlDisplay::OpenDisplay() {
  CloseDisplay();
  Impl& d = *impl_;
  if (d.FullScreen) {
    d.CoverScreen();
    if (SDL_SetWindowFullscreen(d.Window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      d.PlaceWindowed();
      d.ShowWindow();
      throw DisplayModeError(kSurfaceWidth, kSurfaceHeight, kDisplayBits);
    }
    // SDL holds the grab only while the window has the focus, so Alt+Tab still leaves the game.
    SDL_SetWindowMouseGrab(d.Window, SDL_TRUE);
  } else {
    d.PlaceWindowed();
  }

  d.Renderer = d.CreateRenderer();
  SDL_RendererInfo info{};
  if (d.Renderer == nullptr || SDL_GetRendererInfo(d.Renderer, &info) != 0) {
    d.Release();
    d.ShowWindow();
    throw DisplayModeError(kSurfaceWidth, kSurfaceHeight, kDisplayBits);
  }
  d.Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!d.CreateTexture()) {
    d.Release();
    d.ShowWindow();
    throw DisplayModeError(kSurfaceWidth, kSurfaceHeight, kDisplayBits);
  }
  d.PresentWaits.Reset(!d.Software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
  d.ShowWindow();
  d.Open = true;
}

void SdlDisplay::CloseDisplay() {
  Impl& d = *impl_;
  if (!d.Open) return;
  d.Open = false;
  try {
    if (d.Closing) d.Closing();
  } catch (...) {
    d.Release();
    throw;
  }
  d.Release();
}

bool SdlDisplay::IsOpen() const { return impl_->Open; }

void SdlDisplay::SetClosingHandler(std::function<void()> handler) {
  impl_->Closing = std::move(handler);
}

void SdlDisplay::LoadImageList(const std::string& path) { LoadImageList(path, kImageUses); }

void SdlDisplay::LoadImageList(const std::string& path, std::span<const ImageUse> uses) {
  const ListsLoading loading;  // a signal meanwhile ends the game at once
  impl_->Items = DecodeImageList(ReadWholeFile(path), path, uses);
}

std::span<const uint16_t> SdlDisplay::SurfacePixels() const { return impl_->Surface; }

uint32_t SdlDisplay::WindowId() const { return SDL_GetWindowID(impl_->Window); }

void SdlDisplay::WindowToSurface(int32_t windowX, int32_t windowY, int32_t& x, int32_t& y) const {
  const SurfacePoint p =
      WindowToSurfacePoint(impl_->Geometry(), kSurfaceWidth, kSurfaceHeight, windowX, windowY);
  x = p.X;
  y = p.Y;
}

void SdlDisplay::WarpPointer(int32_t x, int32_t y) {
  const SurfacePoint p =
      SurfaceToWindowPoint(impl_->Geometry(), kSurfaceWidth, kSurfaceHeight, x, y);
  SDL_WarpMouseInWindow(impl_->Window, p.X, p.Y);
}

nanoseconds SdlDisplay::RefreshPeriod() const {
  if (impl_->SimulatedVsync != nanoseconds(0)) return impl_->SimulatedVsync;
  SDL_DisplayMode mode{};
  const int screen = SDL_GetWindowDisplayIndex(impl_->Window);
  if (screen >= 0 && SDL_GetCurrentDisplayMode(screen, &mode) == 0 && mode.refresh_rate > 0) {
    return nanoseconds(std::chrono::seconds(1)) / mode.refresh_rate;
  }
  return nanoseconds(std::chrono::seconds(1)) / 60;
}

bool SdlDisplay::PresentWaits() const {
  return impl_->Open && (impl_->PresentWaits.Waits() || impl_->SimulatedVsync != nanoseconds(0));
}

bool SdlDisplay::HasFocus() const {
  return (SDL_GetWindowFlags(impl_->Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

}  // namespace cirrolux
