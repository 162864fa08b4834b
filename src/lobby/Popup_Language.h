#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "data/LocalString.h"
#include "lobby/LobbyServiceUser.h"
#include "ui/UIPopup.h"

class GameObject;
class Label;

// The language list: twelve buttons, each bound to OnSelectedLanguage with
// its choice number (0 English, 1 Korean, 2 ... 11 the language of that
// value), which is what the "Language" preference stores. Texts already on
// screen keep their language; every text looked up afterwards uses the new
// one. Main thread.
class Popup_Language : public UIPopup, public LobbyServiceUser {
 public:
  static constexpr size_t ChoiceCount = 12;
  // The label text key of each choice.
  static constexpr std::array<const char*, ChoiceCount> ChoiceKeys = {
      "text_language_english", "text_language_korean",   "text_language_german",   "text_language_india",
      "text_language_russian", "text_language_portuguese", "text_language_chinese", "text_language_italiano",
      "text_language_french",  "text_language_spanish",  "text_language_japanese", "text_language_turkish"};

  std::vector<Label*> labelLanaguage;  // by choice number
  std::vector<GameObject*> goChecks;   // by choice number: the mark of the language in use

  // The choice number of a language (the inverse of LocalString::FromChoiceIndex).
  static int ChoiceOf(LocalString::Language language);

  void OnEnter() override;
  void OnSelectedLanguage(int choice);
  void OnClose();
};
