// The template registry: one type per name, the engine's types registered by the engine.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/Component.h"
#include "platform/TemplateRegistry.h"
#include "platform/anim/Tweener.h"

namespace {

// The two types share no field name, so a field lookup shows which registration of a name won.
struct First : Component {
  float speed = 0;
};
struct Second : Component {
  int count = 0;
};

// The refused call still returns something that Field can be chained on, so a duplicate shows up
// in errors() and not as a crash at the call.
TEST(TemplateRegistry, NameRegisteredTwiceKeepsTheFirstAndIsAnError) {
  TemplateRegistry registry;
  registry.Register<First>("Thing").Field("speed", &First::speed);
  registry.Register<Second>("Thing").Field("count", &Second::count);
  registry.Register<Second>("Other");

  // Second is registered under two names here, but only the repeated name counts as an error.
  ASSERT_EQ(registry.errors().size(), 1u);
  EXPECT_EQ(registry.errors()[0], "template type 'Thing' is registered twice");
  const ComponentType* thing = registry.Find("Thing");
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->type(), std::type_index(typeid(First)));
  EXPECT_NE(thing->FindField("speed"), nullptr);
  EXPECT_EQ(thing->FindField("count"), nullptr);  // the second registration's field went nowhere
  // Second resolves to "Other", so the refused "Thing" did not claim its C++ type either.
  EXPECT_EQ(registry.Find(std::type_index(typeid(Second))), registry.Find("Other"));
}

// The set's name decides whether its function runs. A second run would register "Thing" again and
// leave an entry in errors().
TEST(TemplateRegistry, SetRegistersOnce) {
  TemplateRegistry registry;
  int runs = 0;
  auto set = [&] {
    ++runs;
    registry.Register<First>("Thing");
  };
  registry.RegisterSet("things", set);
  registry.RegisterSet("things", set);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(registry.errors().empty());
}

// Brings up the engine for the test below. The tests above do without it, as each fills a local
// registry.
class EngineTemplateTypes : public EngineFixture {};

// The engine registers its own components, including those only game
// templates use so far, with every field (TweenScale keeps "style").
TEST_F(EngineTemplateTypes, EngineInitRegistersTheEngineTypes) {
  const TemplateRegistry& registry = TemplateRegistry::Get();
  for (const char* name : {"RectTransform", "Image", "Label", "Button", "TweenScale", "TweenPosition", "SpriteRenderer",
                           "Camera", "ParticleSystem", "LineRenderer", "SkeletonRenderer"})
    EXPECT_NE(registry.Find(name), nullptr) << name;
  const ComponentType* tweenScale = registry.Find("TweenScale");
  ASSERT_NE(tweenScale, nullptr);
  for (const char* field : {"from", "to", "duration", "delay", "curve", "style", "playOnStart", "ignoreTimeScale"})
    EXPECT_NE(tweenScale->FindField(field), nullptr) << field;
  // An engine component that reused another's name would show up here.
  EXPECT_TRUE(registry.errors().empty());
}

}  // namespace
