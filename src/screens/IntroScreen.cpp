/*
 * Plays the intro as a chain of animations: the logo for the current language group first, then
 * the scenes in list order, and finally the change to the title screen. Start hooks the completion
 * callbacks, OnLoading resets the state, and OnEnter shows the first scene. From then on each
 * callback moves sceneCount, the shared index of the visible scene, one step further through
 * Advance.
 */
#include "screens/IntroScreen.h"

#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/anim/SkeletonAnimation.h"
#include "screens/StoryScreens.h"
#include "services/AnalyticsManager.h"
#include "sound/SoundManager.h"
#include "ui/ScreenManager.h"

void IntroScreen::Start() {
  for (GameObject* scene : sceneList)
    if (SkeletonAnimation* a = StoryScreens::FindAnimation(scene))
      a->state().onComplete = [this](int, const std::string& entry) { OnEndAnimation(entry); };
  for (GameObject* logo : goLogo)
    if (SkeletonAnimation* a = StoryScreens::FindAnimation(logo))
      a->state().onComplete = [this](int, const std::string& entry) { OnEndOfLogo(entry); };
}

Task IntroScreen::OnLoading() {
  co_await EndOfFrame{};
  sceneCount = 0;
  // Cleared on each load, since GoToNextScreen sets it and would otherwise ignore the next exit.
  m_leaving = false;
  for (GameObject* logo : goLogo)
    if (logo) logo->SetActive(false);
  const int group = StoryScreens::LanguageGroup();
  if (group < int(goLogo.size()) && goLogo[group]) {
    goLogo[group]->SetActive(true);
    StoryScreens::Restart(StoryScreens::FindAnimation(goLogo[group]), AnimationName);
  }
  for (GameObject* scene : sceneList)
    if (scene) scene->SetActive(false);
  // Stays hidden until OnEndOfLogo shows it.
  if (skipObj) skipObj->SetActive(false);
  AnalyticsManager::Instance()->Log(AnalyticsManager::IntroStart);
}

void IntroScreen::OnEnter() {
  Log::Info("IntroScreen: scene ", sceneCount, " under the logo");
  if (sceneCount < int(sceneList.size()) && sceneList[sceneCount]) sceneList[sceneCount]->SetActive(true);
  StartTask(coPlayMusic());
}

Task IntroScreen::coPlayMusic() {
  co_await WaitSeconds{2};
  SoundManager::Instance()->Play(MusicKey);
}

// With three scenes, the logo's end moves from scene 0 to 1, the next end to 2, and the one after
// makes the count 3, which leaves for the title.
void IntroScreen::Advance() {
  if (sceneCount < int(sceneList.size()) && sceneList[sceneCount]) sceneList[sceneCount]->SetActive(false);
  ++sceneCount;
  if (sceneCount < int(sceneList.size())) {
    Log::Info("IntroScreen: scene ", sceneCount);
    if (sceneList[sceneCount]) sceneList[sceneCount]->SetActive(true);
  } else {
    GoToNextScreen();
  }
}

void IntroScreen::OnEndAnimation(const std::string&) { Advance(); }

void IntroScreen::OnEndOfLogo(const std::string&) {
  Advance();
  Log::Info("IntroScreen: logo ended, skip shown");
  if (skipObj) skipObj->SetActive(true);
}

// A repeated press plays the sound again but changes the screen only once, because m_leaving stops
// the second change.
void IntroScreen::Skip() {
  GoToNextScreen();
  SoundManager::Instance()->OK();
}

void IntroScreen::GoToNextScreen() {
  // The last scene's end and a skip in the same frame would otherwise start
  // two changes to the title.
  if (m_leaving) return;
  m_leaving = true;
  ScreenManager::Instance()->Set(ScreenState::Title);
}

namespace {
const TemplateTypeRegistrar<IntroScreen, ScreenBase> registrar("IntroScreen", [](auto& type) {
  // Templates refer to these members by the quoted strings, so renaming one means updating the
  // templates too.
  type.Field("sceneList", &IntroScreen::sceneList)
      .Field("goLogo", &IntroScreen::goLogo)
      .Field("skipObj", &IntroScreen::skipObj)
      .Handler("Skip", &IntroScreen::Skip);
});
}  // namespace
