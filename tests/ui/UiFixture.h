#pragma once

// The UI tests' fixture: a real engine, headless and fixed step, with the
// game's systems installed; frames are stepped one at a time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Game.h"
#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/Task.h"
#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "platform/Time.h"

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineOptions opt;
    opt.headless = true;
    opt.fixedStep = true;
    opt.packageDir = GAME_PACKAGE_DIR;
    // One data folder per test: ctest runs tests as parallel processes.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    opt.dataDir = ::testing::TempDir() + "/ui-tests-" + info->test_suite_name() + "-" + info->name();
    engine = std::make_unique<Engine>(opt);
    ASSERT_TRUE(engine->Init());
    // The interface without physics or audio.
    Game::InstallSystems(*engine, Game::Rendering | Game::Interface);
    Game::RegisterTemplateTypes();
    Game::InstallInterface(LaunchOptions::Get());
    Time::SetTimeScale(1);
    RegisterTestTypes();
  }
  void TearDown() override {
    engine->Shutdown();
    engine.reset();
    TemplateLibrary::Get().Clear();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
  // Input reaches the next frame through the engine's input hook, after the
  // frame's input state was reset.
  void StepWith(std::function<void()> input) {
    engine->onFrameInput = [input](uint64_t) { input(); };
    engine->Step();
    engine->onFrameInput = nullptr;
  }
  const Template* Parse(const std::string& json, const std::string& key) {
    std::string error;
    const Template* t = TemplateLibrary::Get().LoadFromBytes(json, key + ".json", error, key);
    EXPECT_NE(t, nullptr) << error;
    return t;
  }
  // Test-only component types, registered after the game's.
  virtual void RegisterTestTypes() {}
  std::unique_ptr<Engine> engine;
};

