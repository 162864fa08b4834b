/*
 * Wires the game into an engine in a fixed order, then chooses what runs first. Install adds the
 * engine systems, registers the template types, builds the interface, sets up the managers and
 * passes them to lobby screens and popups through creation hooks. A failed registration ends
 * Install before InstallInterface and InstallManagers run, so Start may follow only a true result.
 */
#include "app/Game.h"

#include "app/StartScene.h"
#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateRegistry.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "resources/ResourceManager.h"
#include "services/FirebaseMessage.h"
#include "tools/CharToolScript.h"
#include "tools/CheatHotkey.h"
#include "tools/ContentValidator.h"
#include "tools/FieldGallery.h"
#include "tools/HouseGallery.h"
#include "tools/PopupGallery.h"
#include "tools/RunGallery.h"
#include "tools/ScreenGallery.h"
#include "account/AccountManager.h"
#include "account/HousingManager.h"
#include "account/MissionManager.h"
#include "lobby/LobbyServiceUser.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "sound/SoundManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIPopupManager.h"
#include "ui/Accessibility.h"
#include "ui/FadeLoading.h"
#include "ui/ImmediatelyLoading.h"
#include "ui/TransparentLoading.h"
#include "ui/UIMainRoot.h"

// Install asks for these two again, so their own Install calls must stand being repeated.
void Game::InstallEarlySystems(Engine& engine) { InstallSystems(engine, Physics | Rendering); }

bool Game::Install(Engine& engine, const LaunchOptions& options) {
  InstallSystems(engine, Physics | Rendering | Interface);
  if (!RegisterTemplateTypes()) return false;
  InstallInterface(options);
  InstallManagers();
  InstallSystems(engine, Audio | Network);
  return true;
}

// The order of these tests sets the installation order, whatever the mask. Install's two calls
// pass 1 + 2 + 4 and 8 + 16, together 31, which is AllSystems.
void Game::InstallSystems(Engine& engine, unsigned systems) {
  if (systems & Physics) PhysicsSystem::Install(engine);
  if (systems & Rendering) RenderSystem::Install(engine);
  if (systems & Interface) EventSystem::Install(engine);
  if (systems & Audio) AudioSystem::Install(engine);
  if (systems & Network) HttpClient::Install(engine);
}

bool Game::RegisterTemplateTypes() {
  TemplateRegistry& registry = TemplateRegistry::Get();
  registry.RegisterLinked();
  for (const std::string& error : registry.errors()) Log::Error("start-up stopped: ", error);
  return registry.errors().empty();
}

void Game::InstallManagers() {
  // The account has to be set up first, because the next call copies the manager pointers as they
  // are at that moment.
  AccountManager::SetUp();
  HandOverLobbyServices();
}

void Game::HandOverLobbyServices() {
  // Both hooks capture this struct by value since they are called after the function has returned;
  // a reference to it would dangle.
  LobbyServices services;
  services.account = AccountManager::Instance();
  services.missions = MissionManager::Instance();
  services.housing = HousingManager::Instance();
  services.ads = AdsManager::Instance();
  services.sound = SoundManager::Instance();
  services.popups = UIPopupManager::Instance();
  services.analytics = AnalyticsManager::Instance();
  ScreenManager::Instance()->SetScreenCreatedHook([services](ScreenBase* screen) {
    // The cast gives null for a screen that is no LobbyServiceUser, and such a screen is left
    // alone.
    if (auto* user = dynamic_cast<LobbyServiceUser*>(screen)) user->UseServices(services);
  });
  services.popups->SetPopupCreatedHook([services](UIPopup* popup) {
    if (auto* user = dynamic_cast<LobbyServiceUser*>(popup)) user->UseServices(services);
  });
}

void Game::InstallInterface(const LaunchOptions& options) {
  // Without --lang the current language stays. Both settings are made before the interface root is
  // created, so whatever it builds finds them in place.
  if (!options.lang.empty()) FontLibrary::SetCurrentLanguage(options.lang);
  Accessibility::Apply();

  UIMainRoot::EnsureCreated();
  FadeLoading::ResetState();
  TransparentLoading::ResetState();
  ImmediatelyLoading::ResetState();
  // Bundle downloads show the transparent overlay with a bar.
  ResourceManager::SetDownloadView([](Task wait, std::function<float()> progress) {
    return TransparentLoading::ProcessWithProgress(std::move(wait), std::move(progress));
  });

  if (!options.showPopup.empty()) {
    auto* gallery = GameObject::Create("PopupGallery")->AddComponent<PopupGallery>();
    // Set after AddComponent has returned, so the component cannot rely on these fields while it
    // is being added.
    gallery->popupType = options.showPopup;
    gallery->lang = options.lang;
  }
}

void Game::Start() {
  // The first gallery that starts ends the chain: the later ones are not asked, and neither the
  // cheat hotkey nor the boot object is created.
  if (RunGallery::StartIfWanted() || FieldGallery::StartIfWanted() || HouseGallery::StartIfWanted() ||
      CharToolScript::StartIfWanted())
    return;
  CheatHotkey::InstallIfWanted(LaunchOptions::Get().dev);
  // The scene's world camera (the design framing): a run's map and actors,
  // the camera shake, and the screens' canvases all work through it.
  Camera::EnsureMain();
  GameObject* start = GameObject::Create("StartScene");
  start->AddComponent<StartScene>();
  start->AddComponent<FirebaseMessage>();
  ScreenGallery::StartIfWanted(start);
}

int Game::Validate() { return RunContentValidation(); }
