#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "data/heroRow.h"
#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "resources/EffectManager.h"
#include "resources/InstanceManager.h"

namespace {

// Every effect template shipped in the package ("Effect/Dash1", ...).
std::vector<std::string> ShippedEffects() {
  std::vector<std::string> out;
  const std::filesystem::path dir = std::filesystem::path(GAME_PACKAGE_DIR) / "Resources" / "Effect";
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(dir, ec))
    if (f.path().extension() == ".json") out.push_back("Effect/" + f.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

class FieldArtTest : public RunFixture {
 protected:
  void Seconds(float s) {
    for (int i = 0; i < int(s * 60); ++i) engine->Step();
  }
  static GameObject* Child(GameObject* o, const char* path) {
    Transform* t = o ? o->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
};

// An effect nobody marks looping gives itself back: a one-shot within two
// seconds, a looping one once its particles have cycled (its player keeps it
// by marking it looping).
TEST_F(FieldArtTest, EveryEffectEndsAndGoesBackToThePool) {
  const std::vector<std::string> effects = ShippedEffects();
  ASSERT_GE(effects.size(), 25u);
  for (const std::string& path : effects) {
    if (path == "Effect/Character") continue;  // the player's trail: taken from the pool, returned by the player
    GameObject* e = EffectManager::Instance()->PlayEffect(path, Vec3{0, 0, 0});
    ASSERT_TRUE(e) << path;
    bool loops = false;
    for (ParticleSystem* ps : e->GetComponentsInChildren<ParticleSystem>(true)) loops = loops || ps->looping;
    const float limit = loops ? 6.0f : 2.0f;
    int frames = 0;
    while (e->activeInHierarchy() && frames < int(limit * 60) + 2) {
      engine->Step();
      ++frames;
    }
    EXPECT_FALSE(e->activeInHierarchy()) << path << " still plays after " << limit << " s";
  }
}

// The mole knocks away to the left for hit 1 and to the right for hit 2, and
// comes out of the pool again upright, peeking.
TEST_F(FieldArtTest, MoleHitsKnockItAwayAndThePoolGivesItBackFresh) {
  for (int hit : {1, 2}) {
    GameObject* mole = InstanceManager::Instance()->GetFromResources("Char/Mole/mole");
    ASSERT_TRUE(mole);
    auto* animator = mole->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    Seconds(0.5f);
    animator->SetBool("isHit", true);
    animator->SetInteger("hit_number", hit);
    Seconds(0.8f);
    GameObject* body = Child(mole, "rig/body");
    ASSERT_TRUE(body);
    const float x = body->transform()->localPosition().x;
    EXPECT_TRUE(hit == 1 ? x < -1 : x > 1) << "hit " << hit << " left the body at x " << x;
    EXPECT_TRUE(Child(mole, "rig/body/hit")->activeSelf());
    InstanceManager::Instance()->Return(mole);
    GameObject* again = InstanceManager::Instance()->GetFromResources("Char/Mole/mole");
    ASSERT_EQ(again, mole);
    engine->Step();
    EXPECT_NEAR(Child(again, "rig/body")->transform()->localPosition().x, 0, 1e-3f);
    EXPECT_TRUE(Child(again, "rig/body/normal")->activeSelf());
    EXPECT_FALSE(Child(again, "rig/body/hit")->activeSelf());
    InstanceManager::Instance()->Return(again);
  }
}

// Every visual the hero table names draws something; coins carry both looks.
TEST_F(FieldArtTest, HeroVisualsDrawAndCoinsHaveBothLooks) {
  LoadTable("heroFile", TableManager::Instance()->heroList);
  int checked = 0;
  for (const heroRow& row : TableManager::Instance()->heroList.Data) {
    if (row.id < 100) continue;  // the player's carriers: their look is the costume
    GameObject* v = InstanceManager::Instance()->GetFromResources(row.rsc);
    ASSERT_TRUE(v) << row.rsc;
    EXPECT_FALSE(v->GetComponentsInChildren<Renderer>(true).empty()) << row.rsc;
    if (row.type == 0 && row.rsc.find("coin") != std::string::npos) {
      ASSERT_TRUE(Child(v, "normal")) << row.rsc;
      ASSERT_TRUE(Child(v, "double")) << row.rsc;
      EXPECT_TRUE(Child(v, "normal")->activeSelf());
      EXPECT_FALSE(Child(v, "double")->activeSelf());
    }
    InstanceManager::Instance()->Return(v);
    ++checked;
  }
  EXPECT_GE(checked, 20);
}

}  // namespace
