// SDL key and button events as the game's handlers receive them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_input.h"
#include "platform/virtual_keys.h"
#include "tests/platform_display/case_name.h"

namespace cirrolux {
namespace {

// Builds a key-down event with only the fields the cases vary (type, pressed state, repeat flag,
// symbol, scan code and modifiers), so each case is one short call.
SDL_KeyboardEvent KeyDown(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = KMOD_NONE,
                          bool repeat = false) {
  // Value-initializing zeroes every other field, such as the window and timestamp, so two cases
  // built from the same arguments give identical events.
  SDL_KeyboardEvent e{};
  e.type = SDL_KEYDOWN;
  e.state = SDL_PRESSED;
  // A nonzero repeat marks a key held down, and the cases need only zero or one.
  e.repeat = repeat ? 1 : 0;
  e.keysym.sym = sym;
  // The symbol and the scan code are set apart because the cases pull them apart: the German z
  // arrives on the Y scan code, and punctuation is expected by the key's place, so a translation
  // reading only one of the two fails some rows.
  e.keysym.scancode = scancode;
  e.keysym.mod = mod;
  return e;
}

// One row of the key table: a label, the event to translate, and the KeyEvent fields it should
// give.
struct KeyCase {
  const char* What;
  SDL_KeyboardEvent Event;
  uint16_t Code;  // 0: the key has no code of its own
  // Alt and Repeat default to false, so most rows give only the code; since the fields are
  // positional, a row expecting Repeat must also spell out Alt.
  bool Alt = false;
  bool Repeat = false;
};

// gtest prints a failing parameter through PrintTo, so a failure names the row by its label
// instead of dumping the event's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.What; }

class TranslateKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKeyTest, GivesTheVirtualKey) {
  const KeyCase& c = GetParam();
  // TranslateKey gets the keyboard event alone, so each expected field must follow from that
  // event's symbol, scan code, modifiers and repeat flag.
  const KeyEvent key = TranslateKey(c.Event);
  // The label follows each check because one row can fail on several fields at once.
  EXPECT_EQ(key.Key, c.Code) << c.What;
  EXPECT_EQ(key.Alt, c.Alt) << c.What;
  EXPECT_EQ(key.Repeat, c.Repeat) << c.What;
}

// Each row runs as its own test, named through test::ByWhat. Among the rows, Enter and keypad
// Enter share a code, left Alt and right Alt both set Alt but Ctrl does not, and keys without a
// code of their own expect 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, TranslateKeyTest,
    ::testing::Values(
        KeyCase{"Enter", KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN), vk::Enter},
        KeyCase{"keypad Enter", KeyDown(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), vk::Enter},
        KeyCase{"Alt+Enter", KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT), vk::Enter, true},
        KeyCase{"AltGr+Enter", KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT), vk::Enter,
                true},
        KeyCase{"Ctrl+Enter is no Alt", KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL),
                vk::Enter},
        KeyCase{"Pause", KeyDown(SDLK_PAUSE, SDL_SCANCODE_PAUSE), uint16_t{0x13}},
        KeyCase{"Esc", KeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), uint16_t{0x1B}},
        KeyCase{"F1", KeyDown(SDLK_F1, SDL_SCANCODE_F1), uint16_t{0x70}},
        KeyCase{"F2", KeyDown(SDLK_F2, SDL_SCANCODE_F2), uint16_t{0x71}},
        KeyCase{"F4", KeyDown(SDLK_F4, SDL_SCANCODE_F4), uint16_t{0x73}},
        KeyCase{"F11", KeyDown(SDLK_F11, SDL_SCANCODE_F11), uint16_t{0x7A}},
        KeyCase{"F12", KeyDown(SDLK_F12, SDL_SCANCODE_F12), uint16_t{0x7B}},
        KeyCase{"F13", KeyDown(SDLK_F13, SDL_SCANCODE_F13), uint16_t{0x7C}},
        KeyCase{"F24", KeyDown(SDLK_F24, SDL_SCANCODE_F24), uint16_t{0x87}},
        KeyCase{"held F4 repeats", KeyDown(SDLK_F4, SDL_SCANCODE_F4, KMOD_NONE, true), vk::F4,
                false, true},
        KeyCase{"Alt alone", KeyDown(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), uint16_t{0x12},
                true},
        KeyCase{"right Shift", KeyDown(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT),
                uint16_t{0x10}},
        KeyCase{"left Control", KeyDown(SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL),
                uint16_t{0x11}},
        KeyCase{"a", KeyDown(SDLK_a, SDL_SCANCODE_A), uint16_t{0x41}},
        KeyCase{"z on a German layout (the Y key)", KeyDown(SDLK_z, SDL_SCANCODE_Y),
                uint16_t{0x5A}},
        KeyCase{"0", KeyDown(SDLK_0, SDL_SCANCODE_0), uint16_t{0x30}},
        KeyCase{"9", KeyDown(SDLK_9, SDL_SCANCODE_9), uint16_t{0x39}},
        KeyCase{"2 on a Czech layout gives e with caron", KeyDown(0x011B, SDL_SCANCODE_2),
                uint16_t{0x32}},
        KeyCase{"Cyrillic letter on the Q key", KeyDown(0x0439, SDL_SCANCODE_Q), uint16_t{0x51}},
        KeyCase{"keypad 0", KeyDown(SDLK_KP_0, SDL_SCANCODE_KP_0), uint16_t{0x60}},
        KeyCase{"keypad 9", KeyDown(SDLK_KP_9, SDL_SCANCODE_KP_9), uint16_t{0x69}},
        KeyCase{"Space", KeyDown(SDLK_SPACE, SDL_SCANCODE_SPACE), uint16_t{0x20}},
        KeyCase{"Tab", KeyDown(SDLK_TAB, SDL_SCANCODE_TAB), uint16_t{0x09}},
        KeyCase{"Backspace", KeyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), uint16_t{0x08}},
        KeyCase{"Left", KeyDown(SDLK_LEFT, SDL_SCANCODE_LEFT), uint16_t{0x25}},
        KeyCase{"Up", KeyDown(SDLK_UP, SDL_SCANCODE_UP), uint16_t{0x26}},
        KeyCase{"Right", KeyDown(SDLK_RIGHT, SDL_SCANCODE_RIGHT), uint16_t{0x27}},
        KeyCase{"Down", KeyDown(SDLK_DOWN, SDL_SCANCODE_DOWN), uint16_t{0x28}},
        KeyCase{"Page Up", KeyDown(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP), uint16_t{0x21}},
        KeyCase{"Page Down", KeyDown(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN), uint16_t{0x22}},
        KeyCase{"End", KeyDown(SDLK_END, SDL_SCANCODE_END), uint16_t{0x23}},
        KeyCase{"Home", KeyDown(SDLK_HOME, SDL_SCANCODE_HOME), uint16_t{0x24}},
        KeyCase{"Insert", KeyDown(SDLK_INSERT, SDL_SCANCODE_INSERT), uint16_t{0x2D}},
        KeyCase{"Delete", KeyDown(SDLK_DELETE, SDL_SCANCODE_DELETE), uint16_t{0x2E}},
        // Punctuation goes by the key's place, whatever the layout prints on it, and no key of
        // any layout takes the code of a command.
        KeyCase{"semicolon on a US layout", KeyDown(SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON),
                uint16_t{0xBA}},
        KeyCase{"semicolon on a French layout (the comma place)",
                KeyDown(SDLK_SEMICOLON, SDL_SCANCODE_COMMA), uint16_t{0xBC}},
        KeyCase{"less than beside the left Shift (German)",
                KeyDown(SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH), uint16_t{0xE2}},
        KeyCase{"hash (German)", KeyDown(SDLK_HASH, SDL_SCANCODE_NONUSHASH), uint16_t{0xDC}},
        KeyCase{"plus (German)", KeyDown(SDLK_PLUS, SDL_SCANCODE_RIGHTBRACKET), uint16_t{0xDD}},
        KeyCase{"u with umlaut (German)", KeyDown(0xFC, SDL_SCANCODE_LEFTBRACKET), uint16_t{0xDB}},
        KeyCase{"sharp s (German)", KeyDown(0xDF, SDL_SCANCODE_MINUS), uint16_t{0xBD}},
        KeyCase{"u with acute (Czech)", KeyDown(0xFA, SDL_SCANCODE_LEFTBRACKET), uint16_t{0xDB}},
        KeyCase{"AltGr as the mode switch", KeyDown(SDLK_MODE, SDL_SCANCODE_MODE, KMOD_MODE),
                uint16_t{0x12}},
        KeyCase{"Menu", KeyDown(SDLK_APPLICATION, SDL_SCANCODE_APPLICATION), uint16_t{0x5D}},
        KeyCase{"keypad = has no code", KeyDown(SDLK_KP_EQUALS, SDL_SCANCODE_KP_EQUALS),
                uint16_t{0}},
        KeyCase{"volume up has no code", KeyDown(SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP),
                uint16_t{0}},
        KeyCase{"unknown key", KeyDown(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), uint16_t{0}}),
    test::ByWhat());

// Only left, right and middle map to a MouseButton, and X1 is expected to give no value rather
// than a fallback button.
TEST(TranslateButton, KnowsTheThreeButtons) {
  EXPECT_EQ(TranslateButton(SDL_BUTTON_LEFT), MouseButton::Left);
  EXPECT_EQ(TranslateButton(SDL_BUTTON_RIGHT), MouseButton::Right);
  EXPECT_EQ(TranslateButton(SDL_BUTTON_MIDDLE), MouseButton::Middle);
  EXPECT_EQ(TranslateButton(SDL_BUTTON_X1), std::nullopt);
}

// Position and click count stay zero, so the batches depend only on the event type, the button and
// its state.
SDL_Event Button(uint8_t button, bool pressed) {
  SDL_Event e{};
  e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// The motion state is SDL's mask of buttons held, which is how a press made outside the window
// reaches the tracker.
SDL_Event Move(uint32_t buttonsHeld) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = buttonsHeld;
  return e;
}

// A batch of events and, for each one, whether the right button should count as held once it is
// read; the two vectors must be the same length.
struct ButtonsCase {
  const char* What;
  std::vector<SDL_Event> Events;  // queued together, read in this order
  std::vector<bool> HeldAfter;    // the right button's state as of each of them
};

void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.What; }

class RightButtonStateTest : public ::testing::TestWithParam<ButtonsCase> {
 protected:
  static void SetUpTestSuite() {
    // SDL_InitSubSystem returns 0 on success; otherwise SDL_GetError gives the reason.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  // Pairs with the init above, once for the whole suite.
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
};

// Each event read from the queue sees the right button as it was at that event, not as SDL's state
// is once the whole batch is queued.
TEST_P(RightButtonStateTest, IsTheStateAsOfEachEvent) {
  const ButtonsCase& c = GetParam();
  // A longer HeldAfter would poll past the pushed events, and a shorter one would leave some
  // unchecked.
  ASSERT_EQ(c.Events.size(), c.HeldAfter.size());
  // The batch goes through SDL's queue, as the main window reads it.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // The whole batch is queued before any event is read, so events reach the tracker together as a
  // batch. Each event is copied because SDL_PushEvent takes a non-const pointer.
  for (SDL_Event e : c.Events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  // A new tracker for each case, so no state carries over from another batch.
  RightButtonState right;
  SDL_Event read;
  for (size_t i = 0; i < c.HeldAfter.size(); ++i) {
    // SDL_PollEvent returns 1 while an event is waiting, so a failure here means fewer events came
    // back than were pushed.
    ASSERT_EQ(SDL_PollEvent(&read), 1) << "event " << i;
    right.Follow(read);
    // Held is checked after every event, not just at the end, so a tracker that is right only once
    // the batch is done still fails.
    EXPECT_EQ(right.Held(), c.HeldAfter[i]) << c.What << ", event " << i;
  }
}

// Short names for the SDL button numbers used in the batch rows.
constexpr uint8_t kLeft = SDL_BUTTON_LEFT, kRight = SDL_BUTTON_RIGHT, kMiddle = SDL_BUTTON_MIDDLE;

// In the first row, right goes down (held), left goes down and up (still held, since another
// button's release leaves the right alone), then right goes up (not held). In the last row, a move
// with the right mask counts as held though no press was seen, and a move with an empty mask
// clears it.
INSTANTIATE_TEST_SUITE_P(
    Batches, RightButtonStateTest,
    ::testing::Values(
        ButtonsCase{"left released during a drag, then right, in one batch",
                    {Button(kRight, true), Button(kLeft, true), Button(kLeft, false),
                     Button(kRight, false)},
                    {true, true, true, false}},
        ButtonsCase{"middle released during a drag, then right, in one batch",
                    {Button(kRight, true), Button(kMiddle, true), Button(kMiddle, false),
                     Button(kRight, false)},
                    {true, true, true, false}},
        ButtonsCase{"right released first, then left",
                    {Button(kRight, true), Button(kLeft, true), Button(kRight, false),
                     Button(kLeft, false)},
                    {true, true, false, false}},
        ButtonsCase{
            "a left click alone", {Button(kLeft, true), Button(kLeft, false)}, {false, false}},
        // A press outside the window shows in the moves once the pointer comes in.
        ButtonsCase{"right held into the window, left clicked, right let go outside",
                    {Move(SDL_BUTTON_RMASK), Button(kLeft, true), Button(kLeft, false), Move(0)},
                    {true, true, true, false}}),
    test::ByWhat());

}  // namespace
}  // namespace cirrolux
