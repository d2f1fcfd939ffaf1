// The settings of the game in a page: the stored record's text, its damage, and the address's
// parameters over it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/errors.h"
#include "web_ui/page_settings.h"

namespace cirrolux {
namespace {

bool Same(const Settings& a, const Settings& b) { return EncodeSettings(a) == EncodeSettings(b); }

TEST(StoredSettings, NothingStoredGivesTheDefaults) {
  EXPECT_TRUE(Same(SettingsFromStorage(std::nullopt), DefaultSettings()));
}

// The record's 8 bytes as hex or base64, and the first 8 of a longer record, as config.dat's.
TEST(StoredSettings, HexAndBase64GiveTheRecord) {
  const Settings expected{30, 0, 1, 20, 50, 0, 22050};  // 1e 00 01 14 32 00 22 56
  for (const char* text : {"1e00011432002256", "1E00011432002256", "HgABFDIAIlY=", "HgABFDIAIlY",
                           "1e00011432002256ff"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Same(SettingsFromStorage(std::string(text)), expected));
  }
  EXPECT_EQ(EncodeStoredSettings(expected), "1e00011432002256");
  EXPECT_TRUE(Same(SettingsFromStorage(EncodeStoredSettings(expected)), expected));
}

// Fewer than 8 bytes to be read: the message of a config.dat that short.
TEST(StoredSettings, DamagedSettingsGiveTheShortFileMessage) {
  for (const char* text : {"", "b4010128280144", "HgABFDIAIl", "not settings at all", "b4zz"}) {
    SCOPED_TRACE(text);
    try {
      SettingsFromStorage(std::string(text));
      ADD_FAILURE() << "accepted";
    } catch (const InOutError& error) {
      EXPECT_STREQ(error.what(), "Read beyond end of file");
    }
  }
}

TEST(PageParameters, FindsAParameterByItsWholeName) {
  EXPECT_EQ(QueryParameter("?window=1&music=0", "music"), "0");
  EXPECT_EQ(QueryParameter("?window=1&music=0", "window"), "1");
  EXPECT_EQ(QueryParameter("window=1", "window"), "1");
  EXPECT_EQ(QueryParameter("?test=1&seed", "seed"), "");
  EXPECT_EQ(QueryParameter("?windows=1", "window"), std::nullopt);
  EXPECT_EQ(QueryParameter("", "window"), std::nullopt);
}

TEST(PageParameters, SetTheirSettingsAndLeaveBadValuesAlone) {
  struct Case {
    const char* Query;
    Settings Expected;
  };
  const Settings d = DefaultSettings();
  const Case cases[] = {
      {"", d},
      {"?window=1", {180, 0, 1, 40, 40, 1, 44100}},
      {"?window=0", d},
      {"?music=0&gametime=5", {5, 1, 1, 40, 40, 0, 44100}},
      {"?recoil=0&motion=255&rate=48000", {180, 1, 1, 0, 255, 1, 48000}},
      {"?gametime=256&recoil=-1&motion=4x&rate=0&window=2&music=yes", d},
      {"?rate=65536", d},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Query);
    Settings settings = d;
    ApplyPageParameters(c.Query, settings);
    EXPECT_EQ(EncodeStoredSettings(settings), EncodeStoredSettings(c.Expected));
  }
}

}  // namespace
}  // namespace cirrolux
