// The template registry: one type per name, the engine's types registered by the engine.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/Component.h"
#include "platform/TemplateRegistry.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/anim/Tweener.h"

namespace {

// The two types share no field name, so a field lookup shows which registration of a name won.
struct First : Component {
  float speed = 0;
};
struct Second : Component {
  int count = 0;
};

// Registered from registrars whose names sort derived first, so only the
// base-first rule gets the base's fields to the derived type.
struct LinkedProbeBase : Component {
  float speed = 0;
};
struct LinkedProbeDerived : LinkedProbeBase {
  int count = 0;
};
const TemplateTypeRegistrar<LinkedProbeDerived, LinkedProbeBase> derivedRegistrar(
    "ALinkedProbeDerived", [](auto& type) { type.Field("count", &LinkedProbeDerived::count); });
const TemplateTypeRegistrar<LinkedProbeBase> baseRegistrar("ZLinkedProbeBase",
                                                           [](auto& type) { type.Field("speed", &LinkedProbeBase::speed); });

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

TEST(TemplateRegistry, LinkedTypesRegisterBasesFirstAndOnce) {
  TemplateRegistry registry;
  registry.RegisterLinked();
  registry.RegisterLinked();
  EXPECT_TRUE(registry.errors().empty());
  const ComponentType* base = registry.Find("ZLinkedProbeBase");
  const ComponentType* derived = registry.Find("ALinkedProbeDerived");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(derived->base(), base);
  EXPECT_NE(derived->FindField("speed"), nullptr);
  EXPECT_NE(derived->FindField("count"), nullptr);
  // The engine's own types come the same way.
  EXPECT_NE(registry.Find("Image"), nullptr);

  registry.ResetForTests();
  EXPECT_EQ(registry.Find("ZLinkedProbeBase"), nullptr);
  registry.RegisterLinked();
  EXPECT_NE(registry.Find("ZLinkedProbeBase"), nullptr);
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
