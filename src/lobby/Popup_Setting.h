#pragma once

#include <functional>

#include "ui/UIPopup.h"

class GameObject;
class StateToggle;

// The settings popup: music and effect switches, the language and controls popups, the
// privacy and terms pages, games sign-in and quit. The switches show the
// volumes in force whenever the popup opens (the volumes are stored across
// launches), so a switch never shows the opposite of what plays; pressing
// one sets its volume to 1 or 0. Main thread.
class Popup_Setting : public UIPopup {
 public:
  static constexpr const char* QuitText = "text_quit_game";
  static constexpr const char* LoginFailedText = "text_login_failed";

  StateToggle* bgmToggle = nullptr;  // entity 0: the on look, 1: the off look
  StateToggle* seToggle = nullptr;
  GameObject* goCheat = nullptr;  // the developer button; kept hidden in player builds

  void OnEnter() override;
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
  void OnSelectedCheat();
  // The lobby's developer action; hides the developer button. This popup
  // never calls it.
  void SetCheatCallback(std::function<void()> cb);

 private:
  void ShowLooks();

  std::function<void()> cbCheat;
};
