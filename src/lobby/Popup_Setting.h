#pragma once

#include <functional>

#include "account/AccountManager.h"
#include "lobby/LobbyServiceUser.h"
#include "ui/UIPopup.h"

class GameObject;
class Label;
class StateToggle;

// The settings popup: music and effect switches, the language and controls popups, the
// privacy and terms pages, games sign-in and quit. The switches show the
// volumes in force whenever the popup opens (the volumes are stored across
// launches), so a switch never shows the opposite of what plays; pressing
// one sets its volume to 1 or 0. A second page (`accessPanel`, in place of
// `mainPanel`) holds the accessibility options: music, effect and voice
// volumes in steps of a tenth, the game speed, reduced motion, the
// colour-blind marks and larger text, each stored at once. Main thread.
class Popup_Setting : public UIPopup, public LobbyServiceUser {
 public:
  static constexpr const char* QuitText = "text_quit_game";
  static constexpr const char* LoginFailedText = "text_login_failed";

  StateToggle* bgmToggle = nullptr;  // entity 0: the on look, 1: the off look
  StateToggle* seToggle = nullptr;
  GameObject* goCheat = nullptr;  // the developer button; shown only with --dev
  GameObject* mainPanel = nullptr;    // the first page
  GameObject* accessPanel = nullptr;  // the accessibility page
  Label* musicValue = nullptr;        // "70 %"
  Label* effectValue = nullptr;
  Label* voiceValue = nullptr;
  Label* speedValue = nullptr;
  StateToggle* motionToggle = nullptr;  // entity 0: on (reduced motion), 1: off
  StateToggle* colourToggle = nullptr;
  StateToggle* textToggle = nullptr;

  void OnEnter() override;
  // The back key leaves the accessibility page for the first one, else closes.
  void OnAndroidEscape() override;
  void OnSelectedBGM();
  void OnSelectedSE();
  void OnLanguage();
  void OnControls();
  void OnPrivacy();
  void OnTerms();
  void OnSelectedGoogle();
  void OnGameExit();
  void OnClose();
  void OnSelectedSave();
  void OnSelectedPlatform();
  // Opens the cheat popup over this one (with --dev; else nothing).
  void OnSelectedCheat();
  // The accessibility page and back.
  void OnAccessibility();
  void OnAccessBack();
  // A volume or the game speed one step down (-1) or up (1).
  void OnMusicVolume(int step);
  void OnEffectVolume(int step);
  void OnVoiceVolume(int step);
  void OnGameSpeed(int step);
  void OnReducedMotion();
  void OnColourBlind();
  void OnLargeText();
  bool IsAccessPage() const;
  // The lobby's developer action; the developer button shows only with
  // --dev. This popup never calls it.
  void SetCheatCallback(std::function<void()> cb);

 private:
  AccountManager::OptionData* Options() const;
  // The button click sound.
  void Click() const;
  void ShowLooks();
  void ShowAccessLooks();
  void ShowPage(bool access);

  std::function<void()> cbCheat;
};
