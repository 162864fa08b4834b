#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Task.h"
#include "ui/ScreenBase.h"

class SkeletonAnimation;

// The opening film: the logo of the player's language group plays over the
// first story scene, then the scenes follow one another, and the title
// comes after the last one. The skip button appears once the logo has
// ended. The back key does nothing here.
//
//   loading   logo (restarted), every scene and the skip button hidden, "intro_start"
//   enter     scene 0 shown; 2 s later the music "battle_bgm2"
//   logo end  scene 0 -> scene 1, skip button shown
//   scene end scene n -> scene n + 1, or the title after the last one
class IntroScreen : public ScreenBase {
 public:
  // Story scenes, each an object with a skeletal animation ("animation", played once).
  std::vector<GameObject*> sceneList;
  // One logo per language group (index 1 Korean, 0 every other language),
  // each with a skeletal animation among its children.
  std::vector<GameObject*> goLogo;
  GameObject* skipObj = nullptr;

  int sceneCount = 0;

  void OnEnter() override;
  Task OnLoading() override;

  // The skip button.
  void Skip();
  void GoToNextScreen();
  // Completion listeners of the scenes' and the logos' animations.
  void OnEndAnimation(const std::string& entry);
  void OnEndOfLogo(const std::string& entry);

  // The logo and scene animation's name.
  static constexpr const char* AnimationName = "animation";
  static constexpr const char* MusicKey = "battle_bgm2";

 protected:
  void Start() override;

 private:
  void Advance();
  Task coPlayMusic();
  bool m_leaving = false;
};
