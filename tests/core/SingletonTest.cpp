// Singleton bases and the boot routine.
#include "EngineFixture.h"
#include "core/MonoSingleton.h"
#include "core/Singleton.h"
#include "core/StartScene.h"
#include "run/BattleManager.h"

namespace {

class PlacedManager : public MonoSingleton<PlacedManager> {};
class UiRoot : public MonoStaticUI<UiRoot> {};
class PlainManager : public Singleton<PlainManager> {
 public:
  int value = 0;
};

using SingletonTest = EngineFixture;

TEST_F(SingletonTest, FirstAccessCreatesANamedObjectUnderTheHolder) {
  EXPECT_FALSE(BattleManager::IsInstanceExists());
  BattleManager* bm = BattleManager::Instance();
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->gameObject()->name(), "BattleManager");
  ASSERT_NE(bm->gameObject()->parent(), nullptr);
  EXPECT_EQ(bm->gameObject()->parent()->name(), "_MonoSingletonGroup");
  EXPECT_EQ(BattleManager::Instance(), bm);
}

TEST_F(SingletonTest, AManagerPlacedInTheSceneIsFoundAndMovedUnderTheHolder) {
  GameObject* placed = GameObject::Create("placed here");
  PlacedManager* m = placed->AddComponent<PlacedManager>();
  EXPECT_FALSE(PlacedManager::IsInstanceExists());
  EXPECT_EQ(PlacedManager::Instance(), m);
  EXPECT_EQ(placed->name(), "placed here");
  ASSERT_NE(placed->parent(), nullptr);
  EXPECT_EQ(placed->parent()->name(), "_MonoSingletonGroup");
  EXPECT_EQ(placed->parent()->children().size(), 1u);
}

class SelfReferencing : public MonoSingleton<SelfReferencing> {
 public:
  SelfReferencing* seenInAwake = nullptr;
  void Awake() override { seenInAwake = Instance(); }
};

TEST_F(SingletonTest, AManagerMayUseItsOwnInstanceInAwake) {
  SelfReferencing* s = SelfReferencing::Instance();
  EXPECT_EQ(s->seenInAwake, s);
  EXPECT_EQ(s->gameObject()->parent()->children().size(), 1u);
}

TEST_F(SingletonTest, DestroyingTheObjectClearsTheReferenceAndTheNextAccessMakesAFreshOne) {
  BattleManager* first = BattleManager::Instance();
  Ref<BattleManager> firstRef(first);
  GameObject::Destroy(first->gameObject());
  Step();
  EXPECT_FALSE(BattleManager::IsInstanceExists());
  BattleManager* second = BattleManager::Instance();
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(second->gameObject()->name(), "BattleManager");
}

TEST_F(SingletonTest, TheNewestStaticUiWinsAndDestroysTheOlderObject) {
  GameObject* a = GameObject::Create("rootA");
  UiRoot* ra = a->AddComponent<UiRoot>();
  EXPECT_EQ(UiRoot::Instance(), ra);
  Ref<GameObject> aRef(a);
  GameObject* b = GameObject::Create("rootB");
  UiRoot* rb = b->AddComponent<UiRoot>();
  EXPECT_EQ(UiRoot::Instance(), rb);
  Step();
  EXPECT_FALSE(aRef);               // the first one's object is gone
  EXPECT_EQ(UiRoot::Instance(), rb);  // and its destruction did not clear the newer one
}

TEST_F(SingletonTest, PlainSingletonIsMadeOnceAndNeverReleased) {
  PlainManager::DestroyInstanceForTests();
  EXPECT_FALSE(PlainManager::IsInstanceExists());
  PlainManager::Instance()->value = 7;
  EXPECT_EQ(PlainManager::Instance()->value, 7);
  engine->scene().Clear();
  EXPECT_EQ(PlainManager::Instance()->value, 7);
}

TEST_F(SingletonTest, BootSelectsStageOneEvenWhenTheTablesFail) {
  GameObject* start = GameObject::Create("StartScene");
  StartScene* boot = start->AddComponent<StartScene>();
  for (int i = 0; i < 120 && !boot->finished(); ++i) Step();
  ASSERT_TRUE(boot->finished());
  EXPECT_EQ(BattleManager::Instance()->CurrentStageIndex, 1);
}

}  // namespace
