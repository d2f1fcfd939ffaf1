#pragma once
// The message of a start-up that finds a data file missing, the same on every platform.

namespace cirrolux {

inline constexpr const char* kStartupErrorCaption = "Vardek's Game Engine 2.0: Chyba spuštění...";
inline constexpr const char* kStartupErrorText =
    "Chybí potřebné datové soubory! (data.dxg,music.xm,mppsdk.dll,data.dxw)";

// The caption of the message that ends a start-up on an error it cannot get past (unreadable
// settings).
inline constexpr const char* kApplicationErrorCaption = "Application Error";

}  // namespace cirrolux
