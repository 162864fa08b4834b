#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Task.h"
#include "ui/ScreenBase.h"

// The closing film after the final stage: the scenes play one after
// another, the last one stays with the coming-soon notice and the continue
// button, and continue leads to the lobby. A skip hides the scenes and
// shows the unlock notice (which carries its own continue button). The
// skip button is there only while the story plays. The back key does
// nothing here.
class EndingScreen : public ScreenBase {
 public:
  // Story scenes, each a skeletal animation ("animation", played once).
  std::vector<GameObject*> sceneList;
  GameObject* buttonObj = nullptr;
  GameObject* comingSoonObj = nullptr;
  GameObject* unlockObj = nullptr;
  GameObject* skipObj = nullptr;  // hidden once the story has ended or was skipped

  int sceneCount = 0;

  void OnEnter() override;
  Task OnLoading() override;

  void Skip();
  // The continue button.
  void GoToNextScreen();
  void OnEndAnimation(const std::string& entry);

  // What the game screen calls when the result of a cleared ending stage is
  // closed: straight to this screen, with no interstitial advertisement.
  static void ShowAfterFinalStage();

  static constexpr const char* AnimationName = "animation";

 protected:
  void Start() override;

 private:
  void Play(int index);
};
