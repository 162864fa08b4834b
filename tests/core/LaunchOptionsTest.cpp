#include "core/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

// --lang takes the twelve game codes and the ISO codes of those languages;
// simplified Chinese is not shipped, so it is no alias of "tw".
TEST(LaunchOptions, LanguageCodesAndIsoAliases) {
  struct Case {
    const char* given;
    const char* game;
  } cases[] = {
      {"jp", "jp"},         {"ja", "jp"},    {"JA", "jp"},    {"ja-JP", "jp"}, {"zh-TW", "tw"}, {"zh-Hant", "tw"},
      {"zh_Hant_HK", "tw"}, {"zh", "tw"},    {"zh-CN", ""},   {"zh-Hans", ""}, {"pt-BR", "br"}, {"pt", "br"},
      {"br", "br"},         {"en-GB", "en"}, {"hi", "hi"},    {"ko-KR", "ko"}, {"tr", "tr"},    {"kr", ""},
      {"xx", ""},           {"", ""},        {"es-MX", "es"},
  };
  for (const Case& c : cases) EXPECT_EQ(LaunchOptions::GameLanguageCode(c.given), c.game) << c.given;
}

}  // namespace
