#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Task.h"
#include "ui/ScreenBase.h"

// The title: asks for advertising consent where the language requires it
// (once; the answer is kept in "ADS_GDPR"), signs the player in to the
// games service and starts the game, into the lobby with saved data or
// straight into the tutorial run (stage 1) without. The back key does
// nothing here.
class TitleScreen : public ScreenBase {
 public:
  // "ADS_GDPR": absent or -1 not asked yet, 0 agreed, 1 declined; the value
  // is the non-personalised-advertising flag handed to AdsManager::Initialize.
  static constexpr const char* PrefAdsGdpr = "ADS_GDPR";
  static constexpr int TutorialStage = 1;
  // The data reset's question, as the game has always shown it (English in every language).
  static constexpr const char* ResetText = "Delete all your login infomation. \n Do you want to delete?";

  // Title pictures, one per language group (index 1 Korean, 0 the others).
  std::vector<GameObject*> goTitleText;
  GameObject* goReset = nullptr;

  void OnEnter() override;
  Task OnLoading() override;

  // The start control.
  void OnGameStart();
  void GPGSLogin();
  // The reset button: after a yes, every stored preference is deleted and
  // the game starts again at the intro.
  void OnResetData();

 private:
  void AskConsent();
  Task coResetData();
};
