// Game::Install: what it wires into an engine, and a template type name
// registered twice stopping start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "app/Game.h"
#include "core/LaunchOptions.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/TemplateLibrary.h"
#include "platform/TemplateRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "ui/UIMainRoot.h"

namespace {

// Any component type other than the real map controller will do to occupy its name.
struct StrayMapController : Component {};

class GameInstallTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Set after the engine's own start, so the list holds only errors logged from here on.
    Log::SetSink([this](Log::Level level, const std::string& line) {
      if (level == Log::Level::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    // The sink points at this fixture and has to go before the fixture does. Errors logged while
    // the engine closes are no longer collected.
    Log::SetSink(nullptr);
    EngineFixture::TearDown();
    TemplateLibrary::Get().Clear();
  }
  std::vector<std::string> errors;
};

TEST_F(GameInstallTest, InstallWiresSystemsTypesAndInterface) {
  ASSERT_TRUE(Game::Install(*engine, LaunchOptions()));
  EXPECT_NE(engine->GetSystem<PhysicsSystem>(), nullptr);
  EXPECT_NE(engine->GetSystem<RenderSystem>(), nullptr);
  EXPECT_NE(engine->GetSystem<EventSystem>(), nullptr);
  EXPECT_NE(engine->GetSystem<AudioSystem>(), nullptr);
  const TemplateRegistry& registry = TemplateRegistry::Get();
  for (const char* name : {"Image", "UIMainRoot", "UIMsgBox", "MapController", "SkeletonMecanim", "Animator"})
    EXPECT_NE(registry.Find(name), nullptr) << name;
  EXPECT_NE(UIMainRoot::Instance(), nullptr);
  // Installing again (a second engine in one process does) adds nothing twice.
  EXPECT_TRUE(Game::RegisterTemplateTypes());
  EXPECT_TRUE(registry.errors().empty());
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameInstallTest, NameRegisteredTwiceStopsStartUpNamingIt) {
  // Registered ahead of Install, so that Install's own registration of the name is the second one.
  TemplateRegistry::Get().Register<StrayMapController>("MapController");
  EXPECT_FALSE(Game::Install(*engine, LaunchOptions()));
  EXPECT_EQ(UIMainRoot::Instance(), nullptr);  // stopped before the interface
  std::vector<std::string> expected = {"start-up stopped: template type 'MapController' is registered twice"};
  EXPECT_EQ(errors, expected);
  // The registry is shared by the whole process, and the doubled name would stop start-up in later
  // tests too. The engine and the loaded templates go before the types they were made from.
  // TearDown repeats these two steps with nothing left to do.
  engine.reset();
  TemplateLibrary::Get().Clear();
  TemplateRegistry::Get().ResetForTests();  // the next engine registers afresh
}

}  // namespace
