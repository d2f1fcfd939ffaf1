#include "platform/sdl/sdl_input.h"

#include "platform/virtual_keys.h"

namespace cirrolux {

namespace {

// Keys whose code does not follow from a letter or a digit.
std::optional<uint16_t> NamedKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_BACKSPACE: return vk::Back;
    case SDLK_TAB: return vk::Tab;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return vk::Enter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_MODE: return vk::Alt;  // AltGr comes as the mode switch on some layouts
    case SDLK_PAUSE: return vk::Pause;
    case SDLK_CAPSLOCK: return vk::CapsLock;
    case SDLK_ESCAPE: return vk::Escape;
    case SDLK_SPACE: return vk::Space;
    case SDLK_PAGEUP: return vk::PageUp;
    case SDLK_PAGEDOWN: return vk::PageDown;
    case SDLK_END: return vk::End;
    case SDLK_HOME: return vk::Home;
    case SDLK_LEFT: return vk::Left;
    case SDLK_UP: return vk::Up;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_DOWN: return vk::Down;
    case SDLK_PRINTSCREEN: return vk::PrintScreen;
    case SDLK_INSERT: return vk::Insert;
    case SDLK_DELETE: return vk::Delete;
    case SDLK_LGUI: return vk::LeftWindows;
    case SDLK_RGUI: return vk::RightWindows;
    case SDLK_APPLICATION:
    case SDLK_MENU: return vk::Menu;
    case SDLK_KP_MULTIPLY: return vk::NumpadMultiply;
    case SDLK_KP_PLUS: return vk::NumpadAdd;
    case SDLK_KP_MINUS: return vk::NumpadSubtract;
    case SDLK_KP_PERIOD: return vk::NumpadDecimal;
    case SDLK_KP_DIVIDE: return vk::NumpadDivide;
    case SDLK_NUMLOCKCLEAR: return vk::NumLock;
    case SDLK_SCROLLLOCK: return vk::ScrollLock;
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<uint16_t>(vk::F1 + (sym - SDLK_F1));
  if (sym >= SDLK_F13 && sym <= SDLK_F24) {
    return static_cast<uint16_t>(vk::F1 + 12 + (sym - SDLK_F13));
  }
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
    return static_cast<uint16_t>(vk::Numpad0 + 1 + (sym - SDLK_KP_1));
  }
  if (sym == SDLK_KP_0) return vk::Numpad0;
  return std::nullopt;
}

// Letters and digits follow the keyboard layout, as the player reads the keys. A layout whose
// key gives another character (the digit row of a Czech keyboard gives accented letters) falls
// back to the key's place.
std::optional<uint16_t> CharacterKey(SDL_Keycode sym, SDL_Scancode scancode) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<uint16_t>('A' + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<uint16_t>(sym);
  if (sym < 0x80) return std::nullopt;  // other ASCII keys are named above or have no code
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<uint16_t>('A' + (scancode - SDL_SCANCODE_A));
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<uint16_t>('1' + (scancode - SDL_SCANCODE_1));
  }
  if (scancode == SDL_SCANCODE_0) return static_cast<uint16_t>('0');
  return std::nullopt;
}

// The punctuation keys by their place on the keyboard, whatever their layout prints on them: the
// codes of those places on a US keyboard, and the extra key beside the left Shift of European
// keyboards.
uint16_t KeyByPlace(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_SEMICOLON: return vk::Semicolon;
    case SDL_SCANCODE_EQUALS: return vk::Equals;
    case SDL_SCANCODE_COMMA: return vk::Comma;
    case SDL_SCANCODE_MINUS: return vk::Minus;
    case SDL_SCANCODE_PERIOD: return vk::Period;
    case SDL_SCANCODE_SLASH: return vk::Slash;
    case SDL_SCANCODE_GRAVE: return vk::Grave;
    case SDL_SCANCODE_LEFTBRACKET: return vk::LeftBracket;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH: return vk::Backslash;
    case SDL_SCANCODE_RIGHTBRACKET: return vk::RightBracket;
    case SDL_SCANCODE_APOSTROPHE: return vk::Apostrophe;
    case SDL_SCANCODE_NONUSBACKSLASH: return vk::ExtraBackslash;
    default: return 0;
  }
}

}  // namespace

KeyEvent TranslateKey(const SDL_KeyboardEvent& event) {
  std::optional<uint16_t> code = NamedKey(event.keysym.sym);
  if (!code) code = CharacterKey(event.keysym.sym, event.keysym.scancode);
  KeyEvent key;
  // A key without a code of its own still goes down: the game counts it as "any key".
  key.Key = code ? *code : KeyByPlace(event.keysym.scancode);
  key.Alt = (event.keysym.mod & KMOD_ALT) != 0;
  key.Repeat = event.repeat != 0;
  return key;
}

std::optional<MouseButton> TranslateButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

void RightButtonState::Follow(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_RIGHT) held_ = event.button.state == SDL_PRESSED;
      break;
    case SDL_MOUSEMOTION: held_ = (event.motion.state & SDL_BUTTON_RMASK) != 0; break;
    default: break;
  }
}

}  // namespace cirrolux
