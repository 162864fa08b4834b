// Singleton bases and the boot routine.
#include <unistd.h>
#include <filesystem>
#include "EngineFixture.h"

#include "app/StartScene.h"
#include "core/MonoSingleton.h"
#include "core/Singleton.h"
#include "data/TableManager.h"
#include "data/game_itemRow.h"
#include "data/game_parameterRow.h"
#include "run/BattleManager.h"
#include "ui/GlobalUtils.h"

namespace {

class PlacedManager : public MonoSingleton<PlacedManager> {};
class UiRoot : public MonoStaticUI<UiRoot> {};
// The value tells a surviving instance from a new one, which would read 0 again.
class PlainManager : public Singleton<PlainManager> {
 public:
  int value = 0;
};

using SingletonTest = EngineFixture;

TEST_F(SingletonTest, FirstAccessCreatesANamedObjectUnderTheHolder) {
  // Asking whether an instance exists must not create one, otherwise this check would spoil the
  // next step.
  EXPECT_FALSE(BattleManager::IsInstanceExists());
  BattleManager* bm = BattleManager::Instance();
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->gameObject()->name(), "BattleManager");
  ASSERT_NE(bm->gameObject()->parent(), nullptr);
  EXPECT_EQ(bm->gameObject()->parent()->name(), "_MonoSingletonGroup");
  EXPECT_EQ(BattleManager::Instance(), bm);
}

// Adding the component does not register it. The first Instance() call finds it in the scene,
// keeps its object's name and moves the object under the holder.
TEST_F(SingletonTest, AManagerPlacedInTheSceneIsFoundAndMovedUnderTheHolder) {
  GameObject* placed = GameObject::Create("placed here");
  PlacedManager* m = placed->AddComponent<PlacedManager>();
  EXPECT_FALSE(PlacedManager::IsInstanceExists());
  EXPECT_EQ(PlacedManager::Instance(), m);
  EXPECT_EQ(placed->name(), "placed here");
  ASSERT_NE(placed->parent(), nullptr);
  EXPECT_EQ(placed->parent()->name(), "_MonoSingletonGroup");
  // One child under the holder proves that the placed manager was adopted and no second one made
  // beside it.
  EXPECT_EQ(placed->parent()->children().size(), 1u);
}

// Awake runs while the outer Instance() call is still creating the object, so the call inside it
// re-enters the lookup before the outer call has returned.
class SelfReferencing : public MonoSingleton<SelfReferencing> {
 public:
  SelfReferencing* seenInAwake = nullptr;
  void Awake() override { seenInAwake = Instance(); }
};

TEST_F(SingletonTest, AManagerMayUseItsOwnInstanceInAwake) {
  SelfReferencing* s = SelfReferencing::Instance();
  EXPECT_EQ(s->seenInAwake, s);
  // Had the nested call not seen the object under construction, it would have made another and the
  // holder would have two children.
  EXPECT_EQ(s->gameObject()->parent()->children().size(), 1u);
}

TEST_F(SingletonTest, DestroyingTheObjectClearsTheReferenceAndTheNextAccessMakesAFreshOne) {
  BattleManager* first = BattleManager::Instance();
  Ref<BattleManager> firstRef(first);
  GameObject::Destroy(first->gameObject());
  // Destruction happens at the end of the frame, so the reference is cleared only after this step.
  Step();
  EXPECT_FALSE(BattleManager::IsInstanceExists());
  BattleManager* second = BattleManager::Instance();
  // The handle is checked instead of comparing first with second, because a new object may be
  // given the old one's address.
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(second->gameObject()->name(), "BattleManager");
}

// The second root takes over as soon as its component is added, before any frame. The older object
// goes at the end of the frame, and its teardown must clear the instance only if that still points
// at itself.
TEST_F(SingletonTest, TheNewestStaticUiWinsAndDestroysTheOlderObject) {
  GameObject* a = GameObject::Create("rootA");
  UiRoot* ra = a->AddComponent<UiRoot>();
  EXPECT_EQ(UiRoot::Instance(), ra);
  Ref<GameObject> aRef(a);
  GameObject* b = GameObject::Create("rootB");
  UiRoot* rb = b->AddComponent<UiRoot>();
  EXPECT_EQ(UiRoot::Instance(), rb);
  Step();
  EXPECT_FALSE(aRef);                 // the first one's object is gone
  EXPECT_EQ(UiRoot::Instance(), rb);  // and its destruction did not clear the newer one
}

// A plain singleton belongs to no scene object, so clearing the scene leaves it and its value in
// place. Dropping it first gives the test a known start in a process where it may already exist.
TEST_F(SingletonTest, PlainSingletonIsMadeOnceAndNeverReleased) {
  PlainManager::DestroyInstanceForTests();
  EXPECT_FALSE(PlainManager::IsInstanceExists());
  PlainManager::Instance()->value = 7;
  EXPECT_EQ(PlainManager::Instance()->value, 7);
  engine->scene().Clear();
  EXPECT_EQ(PlainManager::Instance()->value, 7);
}

// Boots the game through StartScene with tables loaded afresh. The table singleton outlives the
// engine, so it is dropped before setup and again after teardown; otherwise one boot's tables
// would still be there for the next test.
class BootTest : public EngineFixture {
 public:
  void SetUp() override {
    TableManager::DestroyInstanceForTests();
    EngineFixture::SetUp();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    TableManager::DestroyInstanceForTests();
  }
  void RunBoot() {
    GameObject* start = GameObject::Create("StartScene");
    StartScene* boot = start->AddComponent<StartScene>();
    // The limit of 120 frames turns a boot that never finishes into a failure instead of an
    // endless loop.
    for (int i = 0; i < 120 && !boot->finished(); ++i) Step();
    ASSERT_TRUE(boot->finished());
  }
};

TEST_F(BootTest, BootLoadsTheShippedTablesAndReadsTheGameParameters) {
  RunBoot();
  EXPECT_EQ(BattleManager::Instance()->CurrentStageIndex(), 1);
  const game_parameterRow* p = GlobalUtils::Instance()->GameParameter();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(GlobalUtils::Instance()->IsDefaultCostume(p->quibster_default_costume));
  EXPECT_NE(GlobalUtils::Instance()->default_quibster_costume, nullptr);
  // A drop drawn from a real group names an item of that group.
  const auto& groups = TableManager::Instance()->gameItemGroupList;
  const game_itemRow* first = &*TableManager::Instance()->game_itemList.Data.begin();
  // The drop is random, so the test checks that the id belongs to the group rather than expecting
  // a certain item.
  int id = GlobalUtils::GetItemIdByGameItemGroup(first->group_id);
  bool inGroup = false;
  for (const game_itemRow* row : *groups.Find(first->group_id)) inGroup |= row->item_id == id;
  EXPECT_TRUE(inGroup) << id;
  // An unknown group gives id 0 instead of failing.
  EXPECT_EQ(GlobalUtils::GetItemIdByGameItemGroup(-12345), 0);
}

// Points the engine at an empty package directory, so the table files cannot be found. The process
// id in its name keeps parallel runs apart.
class BootWithoutTablesTest : public BootTest {
  void Configure(EngineOptions& o) override {
    o.packageDir =
        (std::filesystem::temp_directory_path() / ("game-test-empty-package-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(o.packageDir);
  }
};

TEST_F(BootWithoutTablesTest, BootGoesOnAndSelectsStageOneWhenTheTablesFail) {
  RunBoot();
  // Even without tables the boot has to finish and pick stage 1. The parameter row is then null,
  // and the costume check must answer false without reading through it.
  EXPECT_EQ(BattleManager::Instance()->CurrentStageIndex(), 1);
  EXPECT_EQ(GlobalUtils::Instance()->GameParameter(), nullptr);
  EXPECT_FALSE(GlobalUtils::Instance()->IsDefaultCostume(0));
}

}  // namespace
