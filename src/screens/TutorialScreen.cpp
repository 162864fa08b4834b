/*
 * Waits for the end of a frame, then takes the movement component from whichever camera is the
 * main one at that moment and starts the music.
 */
#include "screens/TutorialScreen.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/render/Camera.h"
#include "run/CameraMovement.h"
#include "sound/SoundManager.h"

Task TutorialScreen::OnLoading() {
  co_await EndOfFrame{};
  Camera* camera = Camera::main();
  mainCameraMovement = camera ? camera->gameObject()->GetComponent<CameraMovement>() : nullptr;
  SoundManager::Instance()->Play("battle_bgm2");
}

namespace {
// Registers no fields or handlers; mainCameraMovement is filled by OnLoading, not by the template.
const TemplateTypeRegistrar<TutorialScreen, ScreenBase> registrar("TutorialScreen");
}  // namespace
