/*
 * Lists the languages and switches the game's texts to the chosen one. OnEnter writes the captions
 * and marks the current language; OnSelectedLanguage applies a choice, stores it and closes.
 * Choice numbers, not Language values, index the labels and checks, and ChoiceOf turns a language
 * back into its number.
 */
#include "lobby/Popup_Language.h"

#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Label.h"
#include "sound/SoundManager.h"

void Popup_Language::OnEnter() {
  for (size_t i = 0; i < ChoiceCount && i < labelLanaguage.size(); ++i)
    if (Label* label = labelLanaguage[i]) label->SetText(LocalString::Get(ChoiceKeys[i]));
  const int current = ChoiceOf(LocalString::CurrentLanguage());
  for (size_t i = 0; i < goChecks.size(); ++i)
    if (GameObject* check = goChecks[i]) check->SetActive(int(i) == current);
}

int Popup_Language::ChoiceOf(LocalString::Language language) {
  switch (language) {
    case LocalString::Language::en:
      return 0;
    case LocalString::Language::ko:
      return 1;
    // Only English and Korean have their numbers set by hand; for the others the enum value is the
    // choice number, so value 5 is choice 5.
    default:
      return int(language);
  }
}

void Popup_Language::OnSelectedLanguage(int choice) {
  const LocalString::Language language = LocalString::FromChoiceIndex(choice);
  LocalString::ForceInitialize(language);
  // Texts drawn from now on take the new language's font (Han glyph shapes, Devanagari).
  FontLibrary::SetCurrentLanguage(LocalString::Code(language));
  // Stores the button's number and not the Language value, the form FromChoiceIndex takes.
  Prefs::SetInt(LocalString::LanguagePrefKey, choice);
  ClosePopup(false);
  if (SoundManager* sound = Sound()) sound->OK();
}

void Popup_Language::OnClose() {
  ClosePopup(false);
  if (SoundManager* sound = Sound()) sound->OK();
}

namespace {
const TemplateTypeRegistrar<Popup_Language, UIPopup> registrar("Popup_Language", [](auto& type) {
  type.Field("labelLanaguage", &Popup_Language::labelLanaguage)
      .Field("goChecks", &Popup_Language::goChecks)
      .Handler("OnSelectedLanguage", &Popup_Language::OnSelectedLanguage)
      .Handler("OnClose", &Popup_Language::OnClose);
});
}  // namespace
