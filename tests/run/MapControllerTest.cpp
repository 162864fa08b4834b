#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "platform/TemplateLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "resources/InstanceManager.h"
#include "run/MapController.h"
#include "run/SkeletonMecanim.h"

namespace {

class MapControllerTest : public RunFixture {
 protected:
  // A map with two layers authored at SpeedOffset 1 and 0.5.
  MapController* MakeMap() {
    GameObject* obj = GameObject::Create("map");
    auto* map = obj->AddComponent<MapController>();
    for (float offset : {1.0f, 0.5f}) {
      auto* sprite = GameObject::Create("layer", obj)->AddComponent<SpriteRenderer>();
      sprite->SetSprite("Map/BattleMap01/far");
      sprite->drawMode = SpriteRenderer::DrawMode::Tiled;
      map->layer.push_back({sprite, offset});
    }
    return map;
  }
};

TEST_F(MapControllerTest, DistanceSpeedIsCappedAndSetsLayerOffsetsAsADifference) {
  MapController* map = MakeMap();
  Step();  // before the first frame the authored layers are kept
  struct Case {
    float value, speed, offset0, offset1;
  } cases[] = {
      {5.0f, 2.4f, 1 - 2.4f, 0.5f - 2.4f},  // capped at max_map_speed
      {1.0f, 1.0f, 0.0f, -0.5f},            // an authored 1 stops scrolling at speed 1
      {0.0f, 0.0f, 0.0f, -0.5f},            // 0 keeps the offsets
      {1.5f, 1.5f, -0.5f, -1.0f},           // a restored speed recomputes them
  };
  for (const Case& c : cases) {
    map->SetDistanceSpeed(c.value);
    EXPECT_FLOAT_EQ(map->DistanceSpeed(), c.speed) << c.value;
    EXPECT_FLOAT_EQ(map->TotalSpeed(), c.speed) << c.value;
    EXPECT_FLOAT_EQ(map->layer[0].SpeedOffset, c.offset0) << c.value;
    EXPECT_FLOAT_EQ(map->layer[1].SpeedOffset, c.offset1) << c.value;
  }
}

TEST_F(MapControllerTest, GroundWaitsBeforeScrolling) {
  MapController* map = MakeMap();
  map->FromSpeed = map->ToSpeed = 1;
  map->groundWaitingTime = 0.6f;
  GameObject* player = GameObject::Create("player_01");
  map->CharFromPos = {0, 3.4f, 0};
  map->CharToPos = {0, 8, 0};
  map->StartScroll(player);
  Step(35);  // 35/60 s < 0.6 s
  EXPECT_EQ(map->layer[0].moveObject->textureOffset.y, 0);
  EXPECT_EQ(map->layer[1].moveObject->textureOffset.y, 0);
  Step(5);
  float far = map->layer[0].moveObject->textureOffset.y;
  EXPECT_NE(far, 0);
  // Four frames past the wait, at v 1 and offset 1: 4/60 texture units.
  EXPECT_NEAR(far, 4 * 1.0f / 60, 2e-3f);
  EXPECT_NEAR(map->layer[1].moveObject->textureOffset.y, far * 0.5f, 1e-4f);
  // The intro curve (linear over 1 s) brought the character to CharFromPos.
  Step(30);
  EXPECT_NEAR(player->transform()->localPosition().y, 3.4f, 0.1f);
}

// A layer drawn wider than its art (a margin for the camera shake) keeps
// the art centred, so the tunnels stay under the lanes.
TEST_F(MapControllerTest, AWiderLayerKeepsItsArtCentred) {
  MapController* map = MakeMap();
  map->FromSpeed = map->ToSpeed = 1;
  map->groundWaitingTime = 0;
  SpriteRenderer* wide = map->layer[0].moveObject;
  SpriteRenderer* exact = map->layer[1].moveObject;
  const float art = wide->NaturalWorldSize().x;
  ASSERT_GT(art, 0);
  wide->size = {art + 0.4f, 16};
  exact->size = {art, 16};
  map->StartScroll(GameObject::Create("player_01"));
  Step(5);
  // Texture x at local t is t / art + offset: x 0 lands 0.2 in from the left edge.
  EXPECT_NEAR(wide->textureOffset.x, -0.2f / art, 1e-5f);
  EXPECT_EQ(exact->textureOffset.x, 0);
}

TEST_F(MapControllerTest, EitherSpeedFactorAtZeroStopsTheGround) {
  MapController* map = MakeMap();
  map->FromSpeed = map->ToSpeed = 1;
  map->groundWaitingTime = 0;
  map->StartScroll(GameObject::Create("player_01"));
  map->SetInstantSpeed(0);
  Step(20);
  EXPECT_EQ(map->layer[0].moveObject->textureOffset.y, 0);
  map->SetInstantSpeed(8);
  map->SetDistanceSpeed(0);
  Step(20);
  EXPECT_EQ(map->layer[0].moveObject->textureOffset.y, 0);
}

TEST_F(MapControllerTest, ShippedMapsScrollOnTheBackgroundLayer) {
  for (const char* path : {"Map/BattleMap01", "Map/BattleMap02", "Map/BattleMap03"}) {
    GameObject* obj = InstanceManager::Instance()->GetFromResources(path);
    ASSERT_TRUE(obj) << path << ": " << TemplateLibrary::Get().LastError();
    auto* map = obj->GetComponent<MapController>();
    ASSERT_TRUE(map) << path;
    ASSERT_EQ(map->layer.size(), 3u) << path;
    for (const auto& l : map->layer) {
      ASSERT_TRUE(l.moveObject) << path;
      EXPECT_EQ(l.moveObject->sortingLayerName(), "BG") << path;
    }
    map->StartScroll(GameObject::Create("player_01"));
    map->SetDistanceSpeed(1.2f);
    Step(60);
    // The ground moves up: the texture offset goes down.
    for (const auto& l : map->layer) EXPECT_LT(l.moveObject->textureOffset.y, 0) << path;
    InstanceManager::Instance()->Return(obj);
  }
}

// Neighbouring layers of one speed in consecutive orders draw as one
// composed stack; a different speed or a gap in the order ends the stack.
TEST_F(MapControllerTest, LayersOfOneSpeedInConsecutiveOrdersDrawAsOneStack) {
  struct Case {
    float speed[3];
    int order[3];
    std::vector<std::string> drawn;
  } cases[] = {
      {{-0.25f, -0.25f, -0.25f}, {0, 1, 2}, {"far|mid|lanes"}},
      {{-0.05f, -0.25f, -0.25f}, {0, 1, 2}, {"far", "mid|lanes"}},
      {{-0.25f, -0.25f, -0.05f}, {0, 1, 2}, {"far|mid", "lanes"}},
      {{-0.25f, -0.25f, -0.25f}, {0, 1, 3}, {"far|mid", "lanes"}},
      {{-0.25f, -0.05f, -0.25f}, {0, 1, 2}, {"far", "mid", "lanes"}},
  };
  for (const Case& c : cases) {
    GameObject* obj = GameObject::Create("map");
    auto* map = obj->AddComponent<MapController>();
    const char* names[] = {"far", "mid", "lanes"};
    for (int i = 0; i < 3; ++i) {
      auto* sprite = GameObject::Create(names[i], obj)->AddComponent<SpriteRenderer>();
      sprite->SetSprite(std::string("Map/BattleMap01/") + names[i]);
      sprite->drawMode = SpriteRenderer::DrawMode::Tiled;
      sprite->size = {7.2f, 16};
      sprite->sortingOrder = c.order[i];
      map->layer.push_back({sprite, c.speed[i]});
    }
    Step();
    std::vector<std::string> drawn;
    for (const auto& l : map->layer) {
      std::string name = l.moveObject->sprite();
      for (size_t at; (at = name.find("Map/BattleMap01/")) != std::string::npos;) name.erase(at, 16);
      drawn.push_back(name);
    }
    EXPECT_EQ(drawn, c.drawn) << c.drawn.front();
    int enabled = 0;
    for (SpriteRenderer* r : obj->GetComponentsInChildren<SpriteRenderer>()) enabled += r->enabled() ? 1 : 0;
    EXPECT_EQ(enabled, int(c.drawn.size())) << c.drawn.front();
    GameObject::Destroy(obj);
  }
}

// Skeleton and state machine files are not object templates, so the
// template check does not read them: every one must parse.
TEST_F(MapControllerTest, ShippedSkeletonsAndStateMachinesParse) {
  namespace fs = std::filesystem;
  std::string resources = std::string(GAME_SOURCE_DIR) + "/assets/Resources";
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(resources)) {
    std::string rel = fs::relative(e.path(), resources).generic_string();
    if (e.path().extension() == ".skeleton") {
      EXPECT_TRUE(SkeletonMecanim::LoadSkeletonData(rel)) << rel;
      ++files;
    } else if (e.path().extension() == ".controller") {
      EXPECT_TRUE(SkeletonMecanim::LoadController(rel)) << rel;
      ++files;
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
