// Scene objects and the component lifecycle on the real engine.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/GameObjectExtensions.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace {

// Shared by all Lifecycle components, so the order of callbacks across objects shows as one list.
// SetUp empties it for each test.
std::vector<std::string> g_events;

// Writes one "tagName.Callback" entry per engine callback, so a test can compare whole sequences
// instead of counting calls.
class Lifecycle : public Component {
 public:
  std::string tagName = "c";
  void Awake() override { g_events.push_back(tagName + ".Awake"); }
  void OnEnable() override { g_events.push_back(tagName + ".OnEnable"); }
  void Start() override { g_events.push_back(tagName + ".Start"); }
  void Update() override { g_events.push_back(tagName + ".Update"); }
  void OnDisable() override { g_events.push_back(tagName + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(tagName + ".OnDestroy"); }
};

class SceneTest : public EngineFixture {
 protected:
  // The list is cleared after the base has set up the engine, so a test body starts with no
  // entries.
  void SetUp() override {
    EngineFixture::SetUp();
    g_events.clear();
  }
};

TEST_F(SceneTest, LifecycleRunsInOrderAcrossFrames) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Lifecycle>();
  // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first frame
  // and comes just before the first Update.
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
  g_events.clear();
  // OnDisable runs at once, and the frame stepped while inactive adds no Update. Switching back on
  // repeats OnEnable but not Awake or Start.
  go->SetActive(false);
  Step();
  go->SetActive(true);
  GameObject::Destroy(go);
  // Destroy is deferred, so no second OnDisable has been recorded yet.
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
  Step();
  // The doomed object still gets its Update in this frame; OnDisable and OnDestroy follow it.
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update", "c.OnDisable", "c.OnDestroy"}));
}

// The child is never switched off itself, yet it counts as inactive because its parent is. Adding
// a component then calls nothing, and the held-back Awake and OnEnable run inside the parent's
// SetActive(true).
TEST_F(SceneTest, AwakeWaitsForTheFirstActivation) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent);
  EXPECT_FALSE(child->activeInHierarchy());
  child->AddComponent<Lifecycle>();
  EXPECT_TRUE(g_events.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneTest, RefsGoStaleWhenTheTargetIsDestroyed) {
  GameObject* go = GameObject::Create("a");
  auto* c = go->AddComponent<Lifecycle>();
  // One handle to the object and one to its component, since destroying the object has to
  // invalidate both.
  Ref<GameObject> ro(go);
  Ref<Lifecycle> rc(c);
  GameObject::Destroy(go);
  EXPECT_EQ(ro.Get(), go);  // still there until the end of the frame
  Step();
  EXPECT_EQ(ro.Get(), nullptr);
  EXPECT_EQ(rc.Get(), nullptr);
  // A new object may reuse the slot; the old handle must not see it.
  GameObject* other = GameObject::Create("b");
  EXPECT_EQ(ro.Get(), nullptr);
  EXPECT_NE(Ref<GameObject>(other).Get(), nullptr);
}

// With a at x 10 and scale 2, keeping b at world x 3 needs a local x of (3 - 10) / 2 = -3.5.
// Detaching with false keeps the local value instead, so -3.5 becomes the world x.
TEST_F(SceneTest, ReparentingKeepsWorldPositionWhenAsked) {
  GameObject* a = GameObject::Create("a");
  a->transform()->SetLocalPosition({10, 0});
  a->transform()->SetLocalScale({2, 2, 1});
  GameObject* b = GameObject::Create("b");
  b->transform()->SetLocalPosition({3, 4});
  b->SetParent(a);
  EXPECT_NEAR(b->transform()->position().x, 3, 1e-5);
  EXPECT_NEAR(b->transform()->localPosition().x, -3.5, 1e-5);
  b->SetParent(nullptr, false);
  EXPECT_NEAR(b->transform()->position().x, -3.5, 1e-5);
}

TEST_F(SceneTest, FindByNameIgnoresCaseAndLooksOnlyAtDirectChildren) {
  using namespace GameObjectExtensions;
  GameObject* root = GameObject::Create("root");
  GameObject* body = GameObject::Create("body", root);
  GameObject* deep = GameObject::Create("drill", body);
  GameObject* second = GameObject::Create("tail", root);
  // "drill" is a grandchild of root, so the direct search misses it and the recursive one finds
  // it. An empty name matches nothing.
  EXPECT_EQ(FindByName(root, "BODY"), body);
  EXPECT_EQ(FindByName(root, "drill"), nullptr);
  EXPECT_EQ(FindByName(root, ""), nullptr);
  EXPECT_EQ(FindByNameRecursively(root, "Drill"), deep);
  EXPECT_EQ(FindByNameRecursively(root, "tail"), second);
}

// The search goes depth first: the x below a wins over the x directly under root, although that
// one is nearer the top.
TEST_F(SceneTest, FindByNameRecursivelySearchesEachSubtreeBeforeTheNextSibling) {
  using namespace GameObjectExtensions;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* deepX = GameObject::Create("x", a);
  GameObject::Create("x", root);  // a later sibling with the same name
  EXPECT_EQ(FindByNameRecursively(root, "x"), deepX);
}

TEST_F(SceneTest, SiblingOrderCanBeChanged) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", root);
  // a was created first and holds index 0; moving it last shifts b down to 0 and leaves a at 1.
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(root->children()[0].get(), b);
  EXPECT_EQ(a->siblingIndex(), 1);
}

}  // namespace
