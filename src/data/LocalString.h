#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/MonoSingleton.h"

// The user-visible texts in the current language, from the local_string
// table. The language is chosen once at start-up (stored choice, else the
// device language) and changed later only by the language popup.
class LocalString : public MonoSingleton<LocalString> {
 public:
  enum class Language : int32_t { ko = 0, en, de, hi, ru, br, tw, it, fr, es, jp, tr };

  static constexpr const char* LanguagePrefKey = "Language";

  // Sets the language: the stored "Language" choice when there is one,
  // otherwise the device language. Does not write the preference. A --lang
  // code given on the command line wins for this run.
  void Initialize();
  // Sets the language directly (a value outside the list reads English).
  static void ForceInitialize(Language value) { lang = value; }

  // The text of `key` in the current language, unchanged (line breaks and
  // {0} placeholders are the caller's). A key missing from the table gives
  // the key itself, logged once.
  static std::string Get(std::string_view key);

  // False for Korean, Hindi, Chinese and Japanese: those players are not
  // asked for advertising consent.
  static bool IsGDPR();

  static Language CurrentLanguage() { return lang; }

  // The stored choice (the language popup's index: 0 English, 1 Korean,
  // 2 to 11 the language of that value) to a language; others give English.
  static Language FromChoiceIndex(int32_t index);
  // The device's language code ("ko", "pt-BR", "zh-Hant-TW") and culture
  // name ("hi-IN") to a language.
  static Language FromSystemLanguage(std::string_view languageCode, std::string_view cultureName);
  // A game language code ("ko", "br", "tw", "jp"...) to a language; false if it is none.
  static bool FromCode(std::string_view code, Language& out);
  // The game language code of a language ("ko", "br", "tw", "jp"...); "en"
  // for a value outside the list.
  static const char* Code(Language value);

 private:
  static inline Language lang = Language::ko;
};
