/*
 * Plays a list of story scenes in turn and then shows the closing notice. Loading hides everything
 * but the skip button and resets the scene counter, entering starts the first scene, and each
 * animation's completion callback moves on to the next. Skip and GoToNextScreen are called by name
 * from the template.
 */
#include "screens/EndingScreen.h"

#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/anim/SkeletonAnimation.h"
#include "screens/StoryScreens.h"
#include "sound/SoundManager.h"
#include "ui/ScreenManager.h"

void EndingScreen::ShowAfterFinalStage() { ScreenManager::Instance()->Set(ScreenState::Ending); }

// All scenes report to one handler, which goes by sceneCount and not by the sender.
void EndingScreen::Start() {
  for (GameObject* scene : sceneList)
    if (SkeletonAnimation* a = StoryScreens::FindAnimation(scene))
      a->state().onComplete = [this](int, const std::string& entry) { OnEndAnimation(entry); };
}

Task EndingScreen::OnLoading() {
  co_await EndOfFrame{};
  // Has to be back at 0 before OnEnter plays scene 0, or a second showing would count on from the
  // last one.
  sceneCount = 0;
  for (GameObject* scene : sceneList)
    if (scene) scene->SetActive(false);
  for (GameObject* obj : {buttonObj, comingSoonObj, unlockObj})
    if (obj) obj->SetActive(false);
  if (skipObj) skipObj->SetActive(true);
}

void EndingScreen::OnEnter() { Play(0); }

void EndingScreen::Play(int index) {
  // An index past the end or an empty entry plays nothing.
  if (index >= int(sceneList.size()) || !sceneList[index]) return;
  Log::Info("EndingScreen: scene ", index);
  sceneList[index]->SetActive(true);
  StoryScreens::Restart(StoryScreens::FindAnimation(sceneList[index]), AnimationName);
}

void EndingScreen::OnEndAnimation(const std::string&) {
  // With three scenes, the ends of scenes 0 and 1 start 1 and 2; at count 2 the test 3 < 3 fails
  // and the notice follows.
  if (sceneCount + 1 < int(sceneList.size())) {
    if (sceneList[sceneCount]) sceneList[sceneCount]->SetActive(false);
    ++sceneCount;
    Play(sceneCount);
    return;
  }
  // The last scene stays on screen under the notice.
  Log::Info("EndingScreen: coming soon");
  if (skipObj) skipObj->SetActive(false);
  if (comingSoonObj) comingSoonObj->SetActive(true);
  if (buttonObj) buttonObj->SetActive(true);
}

void EndingScreen::Skip() {
  for (GameObject* scene : sceneList) {
    if (!scene) continue;
    // Returned to the setup pose while still active, then hidden.
    if (SkeletonAnimation* a = StoryScreens::FindAnimation(scene)) a->ResetToSetupPose();
    scene->SetActive(false);
  }
  if (skipObj) skipObj->SetActive(false);
  if (comingSoonObj) comingSoonObj->SetActive(false);
  if (unlockObj) unlockObj->SetActive(true);
  SoundManager::Instance()->OK();
}

void EndingScreen::GoToNextScreen() {
  SoundManager::Instance()->OK();
  ScreenManager::Instance()->Set(ScreenState::Lobby);
}

namespace {
const TemplateTypeRegistrar<EndingScreen, ScreenBase> registrar("EndingScreen", [](auto& type) {
  type.Field("sceneList", &EndingScreen::sceneList)
      .Field("buttonObj", &EndingScreen::buttonObj)
      .Field("comingSoonObj", &EndingScreen::comingSoonObj)
      .Field("unlockObj", &EndingScreen::unlockObj)
      .Field("skipObj", &EndingScreen::skipObj)
      .Handler("Skip", &EndingScreen::Skip)
      .Handler("GoToNextScreen", &EndingScreen::GoToNextScreen);
});
}  // namespace
