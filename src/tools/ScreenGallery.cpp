/*
 * Turns a screen name from the command line into a ScreenState and switches to it later from a
 * frame task. StartIfWanted checks the name and adds the component; Start launches the task that
 * waits for the boot to settle.
 */
#include "tools/ScreenGallery.h"

#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/EnumUtil.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/FadeLoading.h"
#include "ui/ScreenManager.h"

void ScreenGallery::StartIfWanted(GameObject* start) {
  const std::string& name = LaunchOptions::Get().showScreen;
  if (name.empty() || !start) return;
  std::optional<ScreenState> state = EnumUtil<ScreenState>::Parse(name);
  // Total parses as a name of the enum but is refused as a screen.
  if (!state || *state == ScreenState::Total) {
    Engine::Current()->FailRun("--show-screen: no screen '" + name + "'");
    return;
  }
  start->AddComponent<ScreenGallery>()->target = *state;
}

void ScreenGallery::Start() { StartTask(coShow()); }

Task ScreenGallery::coShow() {
  // The boot sets the intro under a fade; switch once that has finished.
  while (!ScreenManager::IsInstanceExists() || !ScreenManager::Instance()->current() || !FadeLoading::IsIdle())
    co_await NextFrame{};
  // The boot has already set the intro, so asking for it needs no switch.
  if (target != ScreenState::Intro) ScreenManager::Instance()->Set(target);
}
