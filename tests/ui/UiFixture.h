// The UI tests' fixture: the engine fixture (headless, fixed step, a seed
// from the test's name, a fresh data folder removed afterwards) with the
// game's interface installed; frames are stepped one at a time.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "app/Game.h"
#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/Task.h"
#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "platform/TimeHolds.h"

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (HasFatalFailure()) return;
    // The interface without physics or audio.
    Game::InstallSystems(*engine, Game::Rendering | Game::Interface);
    ASSERT_TRUE(Game::RegisterTemplateTypes());
    Game::InstallInterface(LaunchOptions::Get());
    TimeHolds::Reset();
    RegisterTestTypes();
  }
  void TearDown() override {
    if (engine) engine->Shutdown();
    EngineFixture::TearDown();
    TemplateLibrary::Get().Clear();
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
};
