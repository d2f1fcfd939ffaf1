#pragma once
// The asset catalogue: every picture and sound is addressed by a fixed index into the image list
// ("data.dxg") and the wave list ("data.dxw"). The comments say what the game expects of each.

namespace cirrolux {

namespace image {
constexpr int SceneryWest = 0;    // scenery at world x 0, y 0
constexpr int Cursor = 1;         // crosshair 32 x 32; its point (16, 16) is the aim point
constexpr int Digits = 2;         // patterns 0..9 show the digits, set 18 px apart
constexpr int CloudOdd = 3;       // cloud of the odd clouds, y 15
constexpr int CloudEven = 4;      // cloud of the even clouds, y 40
constexpr int SceneryHills = 5;   // scenery at world x 65, y 0
constexpr int SceneryEast = 6;    // scenery at world x 1349, y 0
constexpr int SceneryMiddle = 7;  // scenery at world x 300, y -20
constexpr int Shell = 8;          // one shell of the magazine, 18 px apart, rightmost at x 762, y 540
constexpr int BonusCraft = 9;     // hit box x 0..144, y 10..65 from its corner while it flies
constexpr int NearScenery = 10;   // near scenery at y 0, sliding at 3/2
constexpr int Bushes = 11;        // foreground at y 500, ten copies 400 px apart, sliding at 3/2
constexpr int NearTarget = 12;    // patterns 0..7, animation; hit box about x 20..115, y 20..60
constexpr int FarTarget = 13;     // patterns 0..7, animation; hit box about x 20..70, y 10..40
constexpr int Sky = 14;           // sky tile, eight copies 100 px apart cover the screen
constexpr int PausePanel = 15;    // at screen (331, 268)
constexpr int TitlePicture = 16;  // at screen (0, 0), over the title scroller
constexpr int GameOverPanel = 17; // at screen (254, 200)
constexpr int Unused = 18;        // never drawn, but keeps 19..25 in their places
constexpr int SceneryFarEast = 19;  // scenery at world x 1350, y 0
constexpr int GroundBand = 20;    // ground bands at y 340, 380 and 440
constexpr int SceneryEastHill = 21; // scenery at world x 1000, y -20
constexpr int SmokePuff = 22;     // one puff of the falling bonus craft's smoke
constexpr int AltSky = 23;        // alternative sky tile (F2)
constexpr int TitleScroller = 24; // at screen x 356, y 423 - TitleOffset
constexpr int HelpPanel = 25;     // at screen (254, 200)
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
constexpr int Cue = 13;           // leaving the title, opening the help, pausing
constexpr int Count = 14;
}  // namespace wave

}  // namespace cirrolux
