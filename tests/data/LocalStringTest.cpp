/*
 * Checks how the game's language is chosen and how texts are looked up in it. A stored index or
 * the device's language and culture are mapped to a language, which then selects the column of the
 * text table and decides the GDPR answer. The order of precedence is command line, stored choice,
 * device. Language, tables, preferences and launch options are shared by the whole process, so the
 * tests set what they depend on and undo several of these changes at the end.
 */
#include "data/LocalString.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "core/LaunchOptions.h"
#include "data/TableManager.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

using L = LocalString::Language;

TEST(LocalStringMapping, StoredChoice) {
  // 12 and 999 lie past the last choice, 11, and fall back to English instead of being cast to a
  // language.
  const std::pair<int, L> cases[] = {{0, L::en},  {1, L::ko},  {2, L::de},  {5, L::br},
                                     {10, L::jp}, {11, L::tr}, {12, L::en}, {999, L::en}};
  for (const auto& [index, expected] : cases) EXPECT_EQ(LocalString::FromChoiceIndex(index), expected) << index;
}

TEST(LocalStringMapping, DeviceLanguage) {
  struct Case {
    const char* language;
    const char* culture;
    L expected;
  };
  // Region, script and encoding suffixes are tolerated, with either a hyphen or an underscore.
  // Several languages without a column of their own go to another one, such as Hungarian to German
  // and Arabic to French; the rest get English. Hindi depends on the culture, not the language: en
  // with hi-IN gives Hindi, while hi with hi-HI gives English.
  const Case cases[] = {
      {"ko", "ko-KR", L::ko},
      {"de-AT", "de-AT", L::de},
      {"hu", "hu-HU", L::de},
      {"ru", "ru-RU", L::ru},
      {"uk", "uk-UA", L::ru},
      {"he", "he-IL", L::ru},
      {"be", "be-BY", L::ru},
      {"bg", "bg-BG", L::ru},
      {"et", "et-EE", L::ru},
      {"lv", "lv-LV", L::ru},
      {"lt", "lt-LT", L::ru},
      {"pt-BR", "pt-BR", L::br},
      {"pt_PT.UTF-8", "", L::br},
      {"zh-Hans-CN", "", L::tw},
      {"zh-TW", "zh-TW", L::tw},
      {"it", "it-IT", L::it},
      {"fr-CA", "fr-CA", L::fr},
      {"ar", "ar-SA", L::fr},
      {"es", "es-MX", L::es},
      {"eu", "eu-ES", L::es},
      {"ca", "ca-ES", L::es},
      {"ja", "ja-JP", L::jp},
      {"tr", "tr-TR", L::tr},
      {"el", "el-GR", L::tr},
      {"en", "hi-IN", L::hi},
      {"en", "en-US", L::en},
      {"hi", "hi_IN.UTF-8", L::hi},
      {"hi", "hi-HI", L::en},
      {"nl", "nl-NL", L::en},
      {"pl", "pl-PL", L::en},
      {"", "", L::en},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalString::FromSystemLanguage(c.language, c.culture), c.expected) << c.language << " " << c.culture;
  }
}

TEST(LocalStringMapping, GdprDependsOnTheLanguage) {
  // Runs through all twelve languages, so a change to the group of four that answer false shows up
  // whichever language it concerns.
  for (int i = 0; i < 12; ++i) {
    const L lang = static_cast<L>(i);
    LocalString::ForceInitialize(lang);
    const bool expected = !(lang == L::ko || lang == L::hi || lang == L::tw || lang == L::jp);
    EXPECT_EQ(LocalString::IsGDPR(), expected) << i;
  }
}

TEST(LocalStringGet, ColumnOfTheCurrentLanguage) {
  TableManager& t = *TableManager::Instance();
  // The cells after the key are in the order ko, en, de, hi, ru, br, tw, it, fr, es, jp, tr. In
  // the second row the quoted Korean cell holds a real line break, while the English one holds a
  // backslash and the letter n.
  ASSERT_FALSE(
      t.local_stringList.SetRow("text_ok,확인,OK,Okay,ठीक,ОК,Certo,確定,Va bene,D'accord,Vale,了解,Tamam\n"
                                "text_two,\"줄\n바꿈 {0}\",Line\\nbreak {0},,,,,,,,,,\n"));
  // The last entry casts 12, which is no language, and expects the English column.
  const std::pair<L, const char*> cases[] = {
      {L::ko, "확인"},  {L::en, "OK"},    {L::de, "Okay"},           {L::hi, "ठीक"},      {L::ru, "ОК"},
      {L::br, "Certo"}, {L::tw, "確定"},  {L::it, "Va bene"},        {L::fr, "D'accord"}, {L::es, "Vale"},
      {L::jp, "了解"},  {L::tr, "Tamam"}, {static_cast<L>(12), "OK"}};
  for (const auto& [lang, text] : cases) {
    LocalString::ForceInitialize(lang);
    EXPECT_EQ(LocalString::Get("text_ok"), text) << int(lang);
  }
  LocalString::ForceInitialize(L::ko);
  EXPECT_EQ(LocalString::Get("text_two"), "줄\n바꿈 {0}");  // unchanged, line break and placeholder kept
  LocalString::ForceInitialize(L::en);
  EXPECT_EQ(LocalString::Get("text_two"), "Line\\nbreak {0}");
  // The table singleton lives on after the test, so it is dropped to keep these two rows out of
  // later ones.
  TableManager::DestroyInstanceForTests();
}

TEST(LocalStringGet, MissingKeyGivesTheKeyAndLogsOnce) {
  int warnings = 0;
  // Keys already logged once are remembered across tests; forgetting them makes sure the first
  // lookup here can still warn.
  Log::ForgetOnceKeys();
  // Counts only lines that mention this key, so unrelated log output does not disturb the result.
  Log::SetSink([&warnings](Log::Level, const std::string& line) {
    if (line.find("text_absent") != std::string::npos) ++warnings;
  });
  EXPECT_EQ(LocalString::Get("text_absent"), "text_absent");
  EXPECT_EQ(LocalString::Get("text_absent"), "text_absent");
  // The sink refers to a local variable, so it has to be removed before the test returns.
  Log::SetSink(nullptr);
  EXPECT_EQ(warnings, 1);
  TableManager::DestroyInstanceForTests();
}

class LocalStringInitialize : public EngineFixture {};

TEST_F(LocalStringInitialize, StoredChoiceWinsOverTheDevice) {
  Device::SetLanguageOverride("el");
  Prefs::DeleteKey(LocalString::LanguagePrefKey);
  LocalString::Instance()->Initialize();
  EXPECT_EQ(LocalString::CurrentLanguage(), L::tr);  // Greek device: Turkish
  // A language taken from the device is not written back as a choice, so a later change of device
  // language can still take effect.
  EXPECT_FALSE(Prefs::HasKey(LocalString::LanguagePrefKey));

  // The device override is still Greek here, so Portuguese can only come from the stored 5.
  Prefs::SetInt(LocalString::LanguagePrefKey, 5);
  LocalString::Instance()->Initialize();
  EXPECT_EQ(LocalString::CurrentLanguage(), L::br);
  // Index 0 is a real choice of English. Treated as "nothing stored", it would give the device's
  // Turkish.
  Prefs::SetInt(LocalString::LanguagePrefKey, 0);
  LocalString::Instance()->Initialize();
  EXPECT_EQ(LocalString::CurrentLanguage(), L::en);
  // The override is process-wide and would otherwise carry over into later tests.
  Device::SetLanguageOverride("");
}

TEST_F(LocalStringInitialize, CommandLineLanguageWinsForTheRun) {
  // Index 1 is Korean, which neither launch option below names, so a result of Korean would mean
  // the option was ignored.
  Prefs::SetInt(LocalString::LanguagePrefKey, 1);
  LaunchOptions::Get().lang = "jp";
  LocalString::Instance()->Initialize();
  EXPECT_EQ(LocalString::CurrentLanguage(), L::jp);
  LaunchOptions::Get().lang = "pt-BR";  // a device code works too
  LocalString::Instance()->Initialize();
  EXPECT_EQ(LocalString::CurrentLanguage(), L::br);
  LaunchOptions::Get().lang.clear();
  // The launch option applies without being saved: the stored choice is still the one set at the
  // start.
  EXPECT_EQ(Prefs::GetInt(LocalString::LanguagePrefKey), 1);
}

}  // namespace
