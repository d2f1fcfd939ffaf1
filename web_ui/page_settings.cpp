/*
 * Reads the page's stored text, as hex or base64, into the 8-byte settings record, writes it back
 * as lowercase hex, and lets the address's query parameters override single fields. Decoding keeps
 * whatever bytes come before the first unreadable character; SettingsFromStorage alone treats too
 * few as an error.
 */
#include "web_ui/page_settings.h"

#include <charconv>
#include <string_view>

#include "platform/errors.h"

namespace cirrolux {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  // Both the standard and the URL-safe alphabets are read, so + and - both mean 62, and / and _
  // both mean 63.
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

std::vector<uint8_t> DecodeHex(const std::string& text) {
  std::vector<uint8_t> bytes;
  // An odd last digit is dropped, and the first pair that is not hex ends the read.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) break;
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::vector<uint8_t> DecodeBase64(const std::string& text) {
  std::vector<uint8_t> bytes;
  uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const int digit = Base64Digit(c);
    if (digit < 0) break;  // padding or the end of what can be read
    bits = (bits << 6) | static_cast<uint32_t>(digit);
    count += 6;
    if (count >= 8) {
      count -= 8;
      // The cast keeps only the low 8 bits of the shift, so bits pushed past 32 do not matter:
      // "AAE" yields 0, then 1.
      bytes.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return bytes;
}

std::optional<uint32_t> Number(const std::optional<std::string>& text, uint32_t most) {
  if (!text || text->empty()) return std::nullopt;
  uint32_t value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  // stop must reach the end, so "12x" fails, as do values beyond uint32 or above most (256 for a
  // byte).
  if (error != std::errc() || stop != end || value > most) return std::nullopt;
  return value;
}

}  // namespace

std::vector<uint8_t> DecodeStoredSettings(const std::string& text) {
  // Even-length text of hex digits only is read as hex, even when it was meant as base64: "0a1b"
  // gives 10, 27.
  const bool hex = !text.empty() && text.size() % 2 == 0 &&
                   text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  return hex ? DecodeHex(text) : DecodeBase64(text);
}

std::string EncodeStoredSettings(const Settings& settings) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : EncodeSettings(settings)) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

Settings SettingsFromStorage(const std::optional<std::string>& stored) {
  if (!stored) return DefaultSettings();
  const std::vector<uint8_t> bytes = DecodeStoredSettings(*stored);
  // An empty stored string decodes to no bytes and so raises this rather than giving the defaults;
  // bytes past the eighth are ignored.
  if (bytes.size() < 8) throw InOutError("Read beyond end of file");
  SettingsBytes record{};
  std::copy(bytes.begin(), bytes.begin() + 8, record.begin());
  return DecodeSettings(record);
}

std::optional<std::string> QueryParameter(const std::string& query, const std::string& name) {
  std::string_view rest(query);
  if (!rest.empty() && rest.front() == '?') rest.remove_prefix(1);
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    const size_t eq = pair.find('=');
    // The first pair with exactly this name wins; a bare "music" with no '=' gives an empty
    // string, which Number rejects. Values are not percent-decoded.
    if (pair.substr(0, eq) == name) {
      return std::string(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

void ApplyPageParameters(const std::string& query, Settings& settings) {
  const auto byte = [&](const char* name, uint8_t& field) {
    if (const auto value = Number(QueryParameter(query, name), 255)) {
      field = static_cast<uint8_t>(*value);
    }
  };
  if (const auto windowed = Number(QueryParameter(query, "window"), 1)) {
    // window=1 clears FullScreen and window=0 sets it; any other value leaves it unchanged.
    settings.FullScreen = *windowed == 1 ? 0 : 1;
  }
  if (const auto music = Number(QueryParameter(query, "music"), 1)) {
    settings.MusicOn = static_cast<uint8_t>(*music);
  }
  byte("gametime", settings.GameTime);
  byte("recoil", settings.RecoilInterval);
  byte("motion", settings.MotionInterval);
  // rate=0 passes Number but is refused here.
  if (const auto rate = Number(QueryParameter(query, "rate"), 65535); rate && *rate > 0) {
    settings.SampleRate = static_cast<uint16_t>(*rate);
  }
}

}  // namespace cirrolux
