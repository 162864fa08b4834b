#pragma once

#include <string>

#include "EngineFixture.h"
#include "app/Game.h"
#include "data/TableManager.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "run/BattleManager.h"

// The headless engine with physics, the run's template types, a main camera
// at the design framing (0, 0, -10) and the shipped tables that the run code
// reads (game_parameter, costume).
class RunFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Game::InstallSystems(*engine, Game::Physics);
    ASSERT_TRUE(Game::RegisterTemplateTypes());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->SetPixelSizeOverride(720, 1280);
    LoadTable("game_parameterFile", TableManager::Instance()->game_parameterList);
    LoadTable("costumeFile", TableManager::Instance()->costumeList);
  }

  template <class List>
  static void LoadTable(const std::string& file, List& list) {
    std::string text;
    ASSERT_TRUE(Files::ReadFile(std::string(GAME_SOURCE_DIR) + "/assets/Bundles/Tables/" + file + ".txt", text,
                                Files::MaxContentBytes));
    ASSERT_FALSE(list.SetRow(text).has_value()) << file;
  }

  Camera* camera = nullptr;
};
