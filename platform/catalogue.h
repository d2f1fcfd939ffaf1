#pragma once
// The asset catalogue: every picture and sound is addressed by a fixed index into the image list
// ("data.dxg") and the wave list ("data.dxw"). The comments say what the game expects of each;
// the tables at the end say it to the code: the list loaders check every list against them and
// the pack tool names and checks the items it packs by them.
#include <algorithm>
#include <array>

namespace cirrolux {

// The indices are PascalCase names of things, like enumerators, yet plain integers, since the
// lists are indexed by them (docs/style.md); the constant naming rule does not apply to them.
// NOLINTBEGIN(readability-identifier-naming)
namespace image {
// Where each picture is drawn is the frame's (render/); its hit box, where it has one, is the hit
// test's (input/); what it must be to be drawn as meant is the table at the end.
constexpr int SceneryWest = 0;    // far scenery at the west end of the world
constexpr int Cursor = 1;         // the crosshair; its pixel (16, 16) is the aim point
constexpr int Digits = 2;         // pattern d shows the digit d
constexpr int CloudOdd = 3;       // the cloud of the odd clouds
constexpr int CloudEven = 4;      // the cloud of the even clouds
constexpr int SceneryHills = 5;   // far scenery
constexpr int SceneryEast = 6;    // far scenery at the east end of the world
constexpr int SceneryMiddle = 7;  // far scenery in the middle of the world
constexpr int Shell = 8;          // one shell of the magazine
constexpr int BonusCraft = 9;     // the bonus craft
constexpr int NearScenery = 10;   // near scenery, sliding faster than the world
constexpr int Bushes = 11;        // the nearest scenery, along the foot of the screen
constexpr int NearTarget = 12;    // the near targets; pattern = animation frame
constexpr int FarTarget = 13;     // the far targets; pattern = animation frame
constexpr int Sky = 14;           // sky tile; eight side by side cover the screen
constexpr int PausePanel = 15;
constexpr int TitlePicture = 16;  // the title screen, drawn over the title scroller
constexpr int GameOverPanel = 17;
constexpr int Unused = 18;           // never drawn, but keeps 19..25 in their places
constexpr int SceneryFarEast = 19;   // scenery at the east end, in front of the middle band
constexpr int GroundBand = 20;       // the bands of ground in front of the world scenery
constexpr int SceneryEastHill = 21;  // far scenery
constexpr int SmokePuff = 22;        // one puff of the falling bonus craft's smoke
constexpr int AltSky = 23;           // the other sky tile (F2)
constexpr int TitleScroller = 24;    // scrolls behind the title picture's window
constexpr int HelpPanel = 25;
constexpr int Count = 26;
}  // namespace image

namespace wave {
constexpr int Shot = 0;
constexpr int Reload = 1;
constexpr int Empty = 2;          // left button with an empty magazine
constexpr int FirstAmbience = 3;  // five ambience sounds, 3..7
constexpr int AmbienceCount = 5;
constexpr int CountdownTick = 8;
constexpr int Screenshot = 9;
constexpr int BonusHit = 10;
constexpr int TargetHit = 11;
constexpr int TimeUp = 12;
constexpr int Cue = 13;  // leaving the title, opening the help, pausing
constexpr int Count = 14;
}  // namespace wave
// NOLINTEND(readability-identifier-naming)

// Whether the game draws a picture with a transparent colour.
enum class KeyColour : unsigned char {
  Required,  // drawn over something that must show through: the colour must be set and used
  None,      // drawn without one: every pixel is drawn
  Any,       // drawn on black, or never drawn: either way does
};

// What the game expects of one picture of the image list.
struct ImageUse {
  const char* Name;  // what the game draws with it; the name the pack tool extracts it under
  int Patterns;      // the patterns the game draws, 0 to Patterns - 1; a missing one draws nothing
  KeyColour Key;
};

// What the game expects of one sound of the wave list: only that it is there.
struct WaveUse {
  const char* Name;
};

namespace detail {

constexpr std::array<ImageUse, image::Count> MakeImageUses() {
  std::array<ImageUse, image::Count> uses{};
  const auto keyed = [](const char* name, int patterns = 1) {
    return ImageUse{name, patterns, KeyColour::Required};
  };
  uses[image::SceneryWest] = keyed("scenery-west");
  uses[image::Cursor] = keyed("cursor");
  uses[image::Digits] = keyed("digits", 10);
  uses[image::CloudOdd] = keyed("cloud-odd");
  uses[image::CloudEven] = keyed("cloud-even");
  uses[image::SceneryHills] = keyed("scenery-hills");
  uses[image::SceneryEast] = keyed("scenery-east");
  uses[image::SceneryMiddle] = keyed("scenery-middle");
  uses[image::Shell] = keyed("shell");
  uses[image::BonusCraft] = keyed("bonus-craft");
  uses[image::NearScenery] = keyed("near-scenery");
  uses[image::Bushes] = keyed("bushes");
  uses[image::NearTarget] = keyed("near-target", 8);
  uses[image::FarTarget] = keyed("far-target", 8);
  // The first layer of every play frame: a transparent pixel would show the frame before.
  uses[image::Sky] = ImageUse{"sky", 1, KeyColour::None};
  uses[image::PausePanel] = keyed("pause-panel");
  uses[image::TitlePicture] = keyed("title-picture");  // the title scroller shows through it
  uses[image::GameOverPanel] = keyed("game-over-panel");
  uses[image::Unused] = ImageUse{"unused", 0, KeyColour::Any};
  uses[image::SceneryFarEast] = keyed("scenery-far-east");
  uses[image::GroundBand] = keyed("ground-band");
  uses[image::SceneryEastHill] = keyed("scenery-east-hill");
  uses[image::SmokePuff] = keyed("smoke-puff");
  uses[image::AltSky] = ImageUse{"alt-sky", 1, KeyColour::None};
  uses[image::TitleScroller] = ImageUse{"title-scroller", 1, KeyColour::Any};  // on black
  uses[image::HelpPanel] = keyed("help-panel");
  return uses;
}

constexpr std::array<WaveUse, wave::Count> MakeWaveUses() {
  std::array<WaveUse, wave::Count> uses{};
  uses[wave::Shot] = {"shot"};
  uses[wave::Reload] = {"reload"};
  uses[wave::Empty] = {"empty"};
  uses[wave::FirstAmbience + 0] = {"ambience-1"};
  uses[wave::FirstAmbience + 1] = {"ambience-2"};
  uses[wave::FirstAmbience + 2] = {"ambience-3"};
  uses[wave::FirstAmbience + 3] = {"ambience-4"};
  uses[wave::FirstAmbience + 4] = {"ambience-5"};
  uses[wave::CountdownTick] = {"countdown-tick"};
  uses[wave::Screenshot] = {"screenshot"};
  uses[wave::BonusHit] = {"bonus-hit"};
  uses[wave::TargetHit] = {"target-hit"};
  uses[wave::TimeUp] = {"time-up"};
  uses[wave::Cue] = {"cue"};
  return uses;
}

template <typename Use, size_t N>
constexpr bool AllNamed(const std::array<Use, N>& uses) {
  // Not std::ranges: the browser build's standard library has no range algorithms yet.
  return std::all_of(uses.begin(), uses.end(), [](const Use& use) { return use.Name != nullptr; });
}

}  // namespace detail

// Indexed by the constants above, so that an entry cannot drift from its index.
inline constexpr std::array<ImageUse, image::Count> kImageUses = detail::MakeImageUses();
inline constexpr std::array<WaveUse, wave::Count> kWaveUses = detail::MakeWaveUses();
static_assert(detail::AllNamed(kImageUses) && detail::AllNamed(kWaveUses),
              "every index the game uses has its entry");
static_assert(wave::FirstAmbience + wave::AmbienceCount == wave::CountdownTick,
              "the ambience sounds run up to the countdown tick, leaving no gap and no overlap");

}  // namespace cirrolux
