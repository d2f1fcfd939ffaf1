#include "tools/music/tune.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/music/instruments.h"

namespace cirrolux::music {

namespace {

constexpr int kRows = 64;  // four bars of sixteenth notes
constexpr int kBar = 16;
constexpr int kHalfBar = 8;

enum Channel { KTuneCh, KEchoCh, KArpCh, KLowChordCh, KHighChordCh, KBassCh, KDrumCh, KHatCh };
constexpr int kChannels = 8;

// The level of the whole tune (the global volume, 0..64): the music sits well under the effects
// of play and leaves them room, so that a shot and a hit over it never clip.
constexpr int kMusicLevel = 22;

// Volumes (0..64) of the parts, which set the mix.
constexpr int kTuneVolume = 54;
constexpr int kDelayVolume = 20;
constexpr int kHarmonyVolume = 25;
constexpr int kArpVolume = 24;
constexpr int kFastArpVolume = 19;
constexpr int kPadVolume = 24;
constexpr int kBassVolume = 30;
// The off-beat chords and the kick fall together with the other parts' notes: louder, they
// would raise the tune's peaks far more than its loudness (the kick is felt more than heard).
constexpr int kStabVolume = 14;
constexpr int kKickVolume = 32;

// The lowest pitch of each part's octave, in semitones from C-0 (C-4 is 48).
constexpr int kArpLow = 41;    // F-3
constexpr int kChordLow = 52;  // E-4
constexpr int kBassLow = 28;   // E-2

void Fail(const std::string& what) { throw std::invalid_argument("tune: " + what); }

// "C5", "F#4", "Bb3": semitones from C-0.
int ParsePitch(std::string_view name) {
  static constexpr int kFromA[] = {9, 11, 0, 2, 4, 5, 7};
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') Fail("bad note " + std::string(name));
  int pitch = kFromA[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') {
    pitch += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i + 1 != name.size() || std::isdigit(static_cast<unsigned char>(name[i])) == 0) {
    Fail("bad note " + std::string(name));
  }
  return pitch + 12 * (name[i] - '0');
}

struct Chord {
  int Root = 0;                // pitch class, 0 is C
  std::array<int, 4> Tones{};  // root, third, fifth and octave, above the root
};

// "C", "Am", "F#m": a major or minor triad.
Chord ParseChord(std::string_view name) {
  if (name.empty()) Fail("empty chord");
  Chord chord;
  std::string rootName(
      name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1));
  chord.Root = ParsePitch(rootName + "0");
  std::string_view rest = name.substr(rootName.size());
  const bool minor = !rest.empty() && rest[0] == 'm';
  if (minor) rest.remove_prefix(1);
  if (!rest.empty()) Fail("bad chord " + std::string(name));
  chord.Tones = {0, minor ? 3 : 4, 7, 12};
  return chord;
}

// The pitch of a pitch class within the octave that starts at `low`.
int Place(int pitch, int low) { return low + ((pitch - low) % 12 + 12) % 12; }

// The pitch a third lower in C major (two steps down the scale).
int ThirdBelow(int pitch) {
  static constexpr int kScale[] = {0, 2, 4, 5, 7, 9, 11};
  const int octave = pitch / 12;
  for (int degree = 0; degree < 7; ++degree) {
    if (kScale[degree] != pitch % 12) continue;
    const int lower = degree - 2;
    return lower >= 0 ? octave * 12 + kScale[lower] : (octave - 1) * 12 + kScale[lower + 7];
  }
  return pitch - 3;  // not in the scale: a minor third
}

struct Event {
  int Row;
  int Pitch;  // -1: the note is let go
};

// A line of the tune: "E5:4 G5:2 | ..." with a length in rows after each note; "r:n" lets the
// note go and rests, "-:n" holds it. Bars are separated by "|" and must be 16 rows each.
std::vector<Event> ParseLine(std::string_view line) {
  std::vector<Event> events;
  std::istringstream in{std::string(line)};
  std::string token;
  int row = 0;
  int barStart = 0;
  while (in >> token) {
    if (token == "|") {
      if (row - barStart != kBar) Fail("a bar of " + std::to_string(row - barStart) + " rows");
      barStart = row;
      continue;
    }
    const size_t colon = token.find(':');
    if (colon == std::string::npos) Fail("bad token " + token);
    const std::string what = token.substr(0, colon);
    const int length = std::stoi(token.substr(colon + 1));
    if (what == "r") {
      events.push_back({row, -1});
    } else if (what != "-") {
      events.push_back({row, ParsePitch(what)});
    }
    row += length;
  }
  if (row - barStart != kBar || row != kRows) Fail("a line must be four bars of 16 rows");
  return events;
}

std::vector<Chord> ParseChords(std::string_view names) {
  std::vector<Chord> chords;
  std::istringstream in{std::string(names)};
  std::string name;
  while (in >> name) chords.push_back(ParseChord(name));
  if (chords.size() != kRows / kHalfBar) Fail("eight half-bar chords a pattern");
  return chords;
}

// The two notes of the held chords are panned apart, one each side, so the chords are wide.
constexpr uint8_t kLowChordPan = 64;
constexpr uint8_t kHighChordPan = 196;

// The level of a chorus, in percent; the last chorus goes over it.
constexpr int kChorusLevel = 100;

// Strikes a note at a volume scaled by the section's level (in percent), so that one section can
// be softer or fuller than another.
void Play(xm::Pattern& pattern, int row, int channel, int pitch, Voice voice, int volume,
          int level) {
  if (pitch < 0 || pitch > 95) Fail("pitch out of range");
  const int scaled = std::min(64, (volume * level + 50) / 100);
  xm::Cell cell = {static_cast<uint8_t>(pitch + 1), voice, xm::SetVolume(scaled), 0, 0};
  if (channel == KLowChordCh || channel == KHighChordCh) {
    cell.Effect = xm::kSetPanning;
    cell.Param = channel == KLowChordCh ? kLowChordPan : kHighChordPan;
  }
  pattern.At(row, channel) = cell;
}

void Release(xm::Pattern& pattern, int row, int channel) {
  pattern.At(row, channel) = {xm::kNoteOff, 0, 0, 0, 0};
}

enum class Echo { None, Delay, Harmony };
enum class Arp { Eighths, Sixteenths };
enum class Held { Pad, Stabs };  // chords held on the pad, or struck off the beat

// One pattern: four bars of every part.
struct Section {
  const char* ChordNames;  // eight half-bar chords
  const char* Tune;
  Echo EchoStyle;
  Arp ArpStyle;
  Held ChordStyle;
  const char* Bass;   // a half-bar figure: R root, 3 third, 5 fifth, O octave, - let go, . nothing
  const char* Drums;  // a bar: k kick, g/s/S soft/normal/loud snare, . nothing
  const char* Hats;   // a bar: h/H soft/accented closed hat, o open hat, . nothing
  const char* Fill;   // the drums of the last bar, or nullptr
  int Level = 100;    // the section's loudness, in percent of every part's volume
  Voice TuneVoice = KLead;  // the tune's voice: the flute, or the keys in the interlude
};

void WriteTune(xm::Pattern& pattern, const Section& section) {
  for (const Event& e : ParseLine(section.Tune)) {
    if (e.Pitch < 0) {
      Release(pattern, e.Row, KTuneCh);
      if (section.EchoStyle == Echo::Harmony) Release(pattern, e.Row, KEchoCh);
      if (section.EchoStyle == Echo::Delay && e.Row + 3 < kRows)
        Release(pattern, e.Row + 3, KEchoCh);
      continue;
    }
    const int level = section.Level;
    Play(pattern, e.Row, KTuneCh, e.Pitch, section.TuneVoice, kTuneVolume, level);
    if (section.EchoStyle == Echo::Harmony) {
      Play(pattern, e.Row, KEchoCh, ThirdBelow(e.Pitch), KEcho, kHarmonyVolume, level);
    } else if (section.EchoStyle == Echo::Delay && e.Row + 3 < kRows) {
      Play(pattern, e.Row + 3, KEchoCh, e.Pitch, KEcho, kDelayVolume, level);
    }
  }
  if (section.EchoStyle == Echo::None) Release(pattern, 0, KEchoCh);
}

void WriteHarmony(xm::Pattern& pattern, const Section& section) {
  const std::vector<Chord> chords = ParseChords(section.ChordNames);
  const char* arpFigure = section.ArpStyle == Arp::Eighths ? "0.2.1.2." : "02123212";
  const int bassLevel = std::min(section.Level, kChorusLevel);  // the bass falls with the kick
  const int arpVolume = section.ArpStyle == Arp::Eighths ? kArpVolume : kFastArpVolume;
  for (int half = 0; half < kRows / kHalfBar; ++half) {
    const Chord& chord = chords[static_cast<size_t>(half)];
    const int start = half * kHalfBar;
    const int arpRoot = Place(chord.Root, kArpLow);
    const int bassRoot = Place(chord.Root, kBassLow);
    const int third = Place(chord.Root + chord.Tones[1], kChordLow);
    const int fifth = Place(chord.Root + chord.Tones[2], kChordLow);
    for (int step = 0; step < kHalfBar; ++step) {
      const char a = arpFigure[step];
      if (a != '.') {
        Play(pattern, start + step, KArpCh, arpRoot + chord.Tones[static_cast<size_t>(a - '0')],
             KPluck, arpVolume, section.Level);
      }
      switch (section.Bass[step]) {
        case 'R':
          Play(pattern, start + step, KBassCh, bassRoot, KBass, kBassVolume, bassLevel);
          break;
        case '3':
          Play(pattern, start + step, KBassCh, bassRoot + chord.Tones[1], KBass, kBassVolume,
               bassLevel);
          break;
        case '5':
          Play(pattern, start + step, KBassCh, bassRoot + 7, KBass, kBassVolume, bassLevel);
          break;
        case 'O':
          Play(pattern, start + step, KBassCh, bassRoot + 12, KBass, kBassVolume, bassLevel);
          break;
        case '-': Release(pattern, start + step, KBassCh); break;
        case '.': break;
        default: Fail("bad bass figure");
      }
    }
    if (section.ChordStyle == Held::Stabs) {
      if (half == 0) {
        // A chord still held on the pad from the pattern before falls silent on the downbeat.
        pattern.At(0, KLowChordCh).Volume = xm::SetVolume(0);
        pattern.At(0, KHighChordCh).Volume = xm::SetVolume(0);
      }
      for (int step : {2, 6}) {
        Play(pattern, start + step, KLowChordCh, third, KKeys, kStabVolume, section.Level);
        Play(pattern, start + step, KHighChordCh, fifth, KKeys, kStabVolume, section.Level);
      }
    } else if (half == 0 || chords[static_cast<size_t>(half - 1)].Root != chord.Root ||
               chords[static_cast<size_t>(half - 1)].Tones != chord.Tones) {
      Play(pattern, start, KLowChordCh, third, KPad, kPadVolume, section.Level);
      Play(pattern, start, KHighChordCh, fifth, KPad, kPadVolume, section.Level);
    }
  }
}

void WriteDrums(xm::Pattern& pattern, const Section& section) {
  // The drums and their peaks stay at the chorus's level; a fuller section fills in around them.
  const int drumLevel = std::min(section.Level, kChorusLevel);
  for (int bar = 0; bar < kRows / kBar; ++bar) {
    const char* drums = bar == 3 && section.Fill != nullptr ? section.Fill : section.Drums;
    for (int step = 0; step < kBar; ++step) {
      const int row = bar * kBar + step;
      switch (drums[step]) {
        case 'k': Play(pattern, row, KDrumCh, 48, KKick, kKickVolume, drumLevel); break;
        case 'g': Play(pattern, row, KDrumCh, 48, KSnare, 20, drumLevel); break;
        case 's': Play(pattern, row, KDrumCh, 48, KSnare, 38, drumLevel); break;
        case 'S': Play(pattern, row, KDrumCh, 48, KSnare, 50, drumLevel); break;
        case '.': break;
        default: Fail("bad drum figure");
      }
      switch (section.Hats[step]) {
        case 'h': Play(pattern, row, KHatCh, 48, KHat, 24, drumLevel); break;
        case 'H': Play(pattern, row, KHatCh, 48, KHat, 36, drumLevel); break;
        case 'o': Play(pattern, row, KHatCh, 48, KOpenHat, 28, drumLevel); break;
        case '.': break;
        default: Fail("bad hat figure");
      }
    }
  }
}

xm::Pattern MakePattern(const Section& section) {
  xm::Pattern pattern(kRows, kChannels);
  WriteTune(pattern, section);
  WriteHarmony(pattern, section);
  WriteDrums(pattern, section);
  return pattern;
}

// The tune in sections. A: the verse, B: the chorus, C: a softer bridge that builds up again.
constexpr const char* kVerseOne =
    "E5:4 G5:2 E5:2 D5:2 C5:2 D5:2 E5:2 | D5:4 B4:4 G4:4 r:2 G4:2 |"
    " A4:2 C5:2 E5:2 A5:2 G5:4 E5:4 | F5:2 E5:2 D5:2 C5:2 B4:4 D5:4";
constexpr const char* kVerseTwo =
    "E5:4 G5:2 E5:2 D5:2 C5:2 D5:2 E5:2 | D5:4 B4:2 D5:2 G5:4 F5:2 E5:2 |"
    " F5:2 A5:2 C6:2 A5:2 G5:2 F5:2 E5:2 D5:2 | C5:8 r:4 G4:2 B4:2";
constexpr const char* kChorusOne =
    "C5:2 F5:2 A5:4 G5:2 F5:2 A5:4 | B5:4 A5:2 G5:2 D5:4 G5:4 |"
    " G5:2 E5:2 B4:2 E5:2 G5:4 B5:4 | A5:6 G5:2 E5:4 C5:4";
constexpr const char* kChorusTwo =
    "C5:2 F5:2 A5:4 G5:2 F5:2 C6:4 | B5:4 A5:2 G5:2 D6:4 B5:4 |"
    " C6:4 G5:2 E5:2 G5:4 E5:2 D5:2 | C5:8 r:8";
constexpr const char* kChorusEnd =
    "C5:2 F5:2 A5:4 G5:2 F5:2 C6:4 | B5:4 A5:2 G5:2 D6:4 B5:4 |"
    " G5:2 E5:2 B4:4 C5:2 E5:2 A5:4 | F5:2 E5:2 D5:2 C5:2 B4:2 C5:2 D5:4";
constexpr const char* kBridgeOne =
    "E5:6 D5:2 C5:4 E5:4 | F5:6 E5:2 D5:4 C5:4 | E5:4 G5:4 C6:6 B5:2 | B5:8 A5:4 G5:4";
constexpr const char* kBridgeTwo =
    "A5:6 G5:2 E5:4 A5:4 | F5:6 G5:2 A5:4 C6:4 | D6:4 C6:2 A5:2 F5:4 D5:4 |"
    " D6:4 B5:2 G5:2 F5:2 E5:2 D5:4";
constexpr const char* kSilence = "r:16 | -:16 | -:16 | -:16";

constexpr const char* kBounce = "R..-5-O-";  // root, fifth, octave, short and springy
constexpr const char* kPump = "R-R-O-5-";    // straight eighths
constexpr const char* kLong = "R.......";    // one held note a chord

constexpr const char* kLightDrums = "k.......k.......";
constexpr const char* kBackbeat = "k...s...k.k.s...";
constexpr const char* kChorusDrums = "k...s..k..k.s...";
constexpr const char* kHalfTime = "k.......s.......";
constexpr const char* kEighthHats = "h.H.h.H.h.H.h.H.";
constexpr const char* kSixteenthHats = "hhHhhhHhhhHhhhoh";
constexpr const char* kQuarterHats = "h...H...h...H...";

constexpr const char* kNoDrums = "................";

// The chords of the sections that come back with other arrangements.
constexpr const char* kVerseChordsOne = "C C G G Am Am F G";
constexpr const char* kVerseChordsTwo = "C C G G F G C C";
constexpr const char* kChorusChordsOne = "F F G G Em Em Am Am";
constexpr const char* kChorusChordsTwo = "F F G G C C C C";

// The levels of the arc: the verses and the break quieter, the last chorus fullest.
constexpr int kSoft = 70;
constexpr int kVerse = 85;
constexpr int kChorus = kChorusLevel;
constexpr int kFull = 112;

const Section kSections[] = {
    // 0: intro, the chords alone
    {"C C Am Am F F G G", kSilence, Echo::None, Arp::Eighths, Held::Pad, kLong, kLightDrums,
     kEighthHats, "k.......k...g.sS", kVerse},
    // 1, 2: verse, the tune echoed
    {kVerseChordsOne, kVerseOne, Echo::Delay, Arp::Eighths, Held::Stabs, kBounce, kBackbeat,
     kEighthHats, nullptr, kVerse},
    {kVerseChordsTwo, kVerseTwo, Echo::Delay, Arp::Eighths, Held::Stabs, kBounce, kBackbeat,
     kEighthHats, "k...s...k.ssS.SS", kVerse},
    // 3, 4: chorus
    {kChorusChordsOne, kChorusOne, Echo::Delay, Arp::Sixteenths, Held::Stabs, kPump, kChorusDrums,
     kSixteenthHats, nullptr, kChorus},
    {kChorusChordsTwo, kChorusTwo, Echo::Delay, Arp::Sixteenths, Held::Stabs, kPump, kChorusDrums,
     kSixteenthHats, "k...s...k...sgsg", kChorus},
    // 5, 6: bridge in harmony, building up at the end
    {"Am Am F F C C G G", kBridgeOne, Echo::Harmony, Arp::Eighths, Held::Pad, kLong, kHalfTime,
     kQuarterHats, nullptr, kVerse},
    {"Am Am F F Dm Dm G G", kBridgeTwo, Echo::Harmony, Arp::Sixteenths, Held::Pad, kBounce,
     kHalfTime, kEighthHats, "g.g.s.s.ssssSSSS", kChorus},
    // 7, 8: verse again, the tune in harmony
    {kVerseChordsOne, kVerseOne, Echo::Harmony, Arp::Eighths, Held::Stabs, kBounce, kBackbeat,
     kEighthHats, nullptr, kVerse},
    {kVerseChordsTwo, kVerseTwo, Echo::Harmony, Arp::Eighths, Held::Stabs, kBounce, kBackbeat,
     kEighthHats, "k...s...k.ssS.SS", kVerse},
    // 9: the last chorus ends on the dominant, leading back into the intro
    {"F F G G Em Am Dm G", kChorusEnd, Echo::Harmony, Arp::Sixteenths, Held::Stabs, kPump,
     kChorusDrums, kSixteenthHats, "k...s...k.s.sSsS", kFull},
    // 10: interlude, the verse's tune on the soft keys over the plucked strings, the drums light
    {kVerseChordsOne, kVerseOne, Echo::Delay, Arp::Eighths, Held::Pad, kLong, kLightDrums,
     kQuarterHats, "k.......k...g.s.", kVerse, KKeys},
    // 11, 12: the break: the chorus's tune on the flute over the pad alone, then the drums come
    // back and build into the last chorus
    {kChorusChordsOne, kChorusOne, Echo::Delay, Arp::Eighths, Held::Pad, kLong, kNoDrums, kNoDrums,
     nullptr, kSoft},
    {kChorusChordsTwo, kChorusTwo, Echo::Delay, Arp::Eighths, Held::Pad, kBounce, kHalfTime,
     kEighthHats, "g.g.s.s.ssssSSSS", kVerse},
    // 13, 14: the last chorus, the tune in harmony and every part fuller
    {kChorusChordsOne, kChorusOne, Echo::Harmony, Arp::Sixteenths, Held::Stabs, kPump, kChorusDrums,
     kSixteenthHats, nullptr, kFull},
    {kChorusChordsTwo, kChorusTwo, Echo::Harmony, Arp::Sixteenths, Held::Stabs, kPump, kChorusDrums,
     kSixteenthHats, "k...s...k...sgsg", kFull},
};

// Intro, verse, chorus, an interlude, the verse in harmony, chorus, bridge, a break, the last
// chorus twice, and round: 18 patterns of 7.68 s, 138 s before the loop.
constexpr uint8_t kOrder[] = {0, 1, 2, 3, 4, 10, 7, 8, 3, 4, 5, 6, 11, 12, 13, 14, 13, 9};

}  // namespace

xm::Module ComposeTune() {
  xm::Module module;
  module.Name = "Cirrolux";
  module.Tracker = "Cirrolux tune writer";
  module.Channels = kChannels;
  module.LinearFrequencies = true;
  module.Speed = 6;
  module.Bpm = 125;
  module.RestartPosition = 0;
  module.Order.assign(std::begin(kOrder), std::end(kOrder));
  for (const Section& section : kSections) module.Patterns.push_back(MakePattern(section));
  // The level is set on the first row the song plays, so it holds from the start and on every
  // time round.
  xm::Cell& first = module.Patterns[kOrder[0]].At(0, KHatCh);
  if (first.Effect != 0) Fail("the first row has no room for the level");
  first.Effect = xm::kSetGlobalVolume;
  first.Param = kMusicLevel;
  module.Instruments = MakeInstruments();
  return module;
}

}  // namespace cirrolux::music
