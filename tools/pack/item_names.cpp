#include "tools/pack/item_names.h"

#include <array>
#include <cstdio>

#include "platform/catalogue.h"

namespace cirrolux::pack {

namespace {

// Indexed by the catalogue's own constants, so that a name cannot drift from its item.
constexpr std::array<const char*, image::Count> ImageNames() {
  std::array<const char*, image::Count> names{};
  names[image::SceneryWest] = "scenery-west";
  names[image::Cursor] = "cursor";
  names[image::Digits] = "digits";
  names[image::CloudOdd] = "cloud-odd";
  names[image::CloudEven] = "cloud-even";
  names[image::SceneryHills] = "scenery-hills";
  names[image::SceneryEast] = "scenery-east";
  names[image::SceneryMiddle] = "scenery-middle";
  names[image::Shell] = "shell";
  names[image::BonusCraft] = "bonus-craft";
  names[image::NearScenery] = "near-scenery";
  names[image::Bushes] = "bushes";
  names[image::NearTarget] = "near-target";
  names[image::FarTarget] = "far-target";
  names[image::Sky] = "sky";
  names[image::PausePanel] = "pause-panel";
  names[image::TitlePicture] = "title-picture";
  names[image::GameOverPanel] = "game-over-panel";
  names[image::Unused] = "unused";
  names[image::SceneryFarEast] = "scenery-far-east";
  names[image::GroundBand] = "ground-band";
  names[image::SceneryEastHill] = "scenery-east-hill";
  names[image::SmokePuff] = "smoke-puff";
  names[image::AltSky] = "alt-sky";
  names[image::TitleScroller] = "title-scroller";
  names[image::HelpPanel] = "help-panel";
  return names;
}

constexpr std::array<const char*, wave::Count> WaveNames() {
  std::array<const char*, wave::Count> names{};
  names[wave::Shot] = "shot";
  names[wave::Reload] = "reload";
  names[wave::Empty] = "empty";
  names[wave::FirstAmbience + 0] = "ambience-1";
  names[wave::FirstAmbience + 1] = "ambience-2";
  names[wave::FirstAmbience + 2] = "ambience-3";
  names[wave::FirstAmbience + 3] = "ambience-4";
  names[wave::FirstAmbience + 4] = "ambience-5";
  names[wave::CountdownTick] = "countdown-tick";
  names[wave::Screenshot] = "screenshot";
  names[wave::BonusHit] = "bonus-hit";
  names[wave::TargetHit] = "target-hit";
  names[wave::TimeUp] = "time-up";
  names[wave::Cue] = "cue";
  return names;
}

template <size_t N>
constexpr bool AllNamed(const std::array<const char*, N>& names) {
  for (const char* name : names) {
    if (name == nullptr) return false;
  }
  return true;
}

constexpr auto kImageNames = ImageNames();
constexpr auto kWaveNames = WaveNames();
static_assert(AllNamed(kImageNames) && AllNamed(kWaveNames), "every catalogue item has a name");
static_assert(wave::AmbienceCount == 5, "five ambience names");

template <size_t N>
std::string FileName(size_t index, const std::array<const char*, N>& names, const char* extension) {
  char number[16];
  std::snprintf(number, sizeof number, "%02zu", index);
  return std::string(number) + (index < N ? std::string("-") + names[index] : "") + extension;
}

}  // namespace

std::string ImageFileName(size_t index) { return FileName(index, kImageNames, ".png"); }
std::string WaveFileName(size_t index) { return FileName(index, kWaveNames, ".wav"); }

}  // namespace cirrolux::pack
