/*
 * Brings up the rendering, event and interface layers in dependency order. Engine systems and
 * template types come first, then the language, then the UI root and the overlays placed on it,
 * and last the optional gallery.
 */
#include "ui/GameSystems.h"

#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TemplateEngineTypes.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "run/RunTemplateTypes.h"
#include "ui/FadeLoading.h"
#include "ui/ImmediatelyLoading.h"
#include "ui/PopupGallery.h"
#include "ui/TransparentLoading.h"
#include "ui/UIMainRoot.h"
#include "ui/UiTemplateTypes.h"

void GameSystems::Install(Engine& engine) {
  RenderSystem::Install(engine);
  EventSystem::Install(engine);
  // Types must be known before the overlays below are made, since those are built from templates.
  RegisterEngineTemplateTypes();
  RegisterUiTemplateTypes();
  RegisterRunTemplateTypes();

  const LaunchOptions& launch = LaunchOptions::Get();
  // Without a language on the command line the font library keeps its current one.
  if (!launch.lang.empty()) FontLibrary::SetCurrentLanguage(launch.lang);

  // Comes before the overlays, which are placed on a layer of this root.
  UIMainRoot::EnsureCreated();
  FadeLoading::ResetState();
  TransparentLoading::ResetState();
  ImmediatelyLoading::ResetState();

  if (!launch.showPopup.empty()) {
    auto* gallery = GameObject::Create("PopupGallery")->AddComponent<PopupGallery>();
    gallery->popupType = launch.showPopup;
    gallery->lang = launch.lang;
  }
}
