// The character tool on the real engine as --char-tool starts it: the
// shipped tables and costumes, keys fed to the input phase frame by frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "app/Game.h"
#include "core/LaunchOptions.h"
#include "data/TableManager.h"
#include "data/costumeRow.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/TimeHolds.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Skin.h"
#include "platform/ui/Label.h"
#include "tools/CharToolScript.h"

namespace {

class CharToolTest : public EngineFixture {
 protected:
  void BeforeInit(Engine& e) override { Game::InstallEarlySystems(e); }
  void SetUp() override {
    TableManager::DestroyInstanceForTests();
    EngineFixture::SetUp();
    ASSERT_TRUE(Game::Install(*engine, LaunchOptions::Get()));
    TimeHolds::Reset();
    engine->AddFrameInput([this](uint64_t) {
      for (Key k : releasing) Input::ReleaseKey(k);
      releasing.clear();
      if (pressing) {
        Input::PressKey(*pressing);
        releasing.push_back(*pressing);
        pressing.reset();
      }
    });
    tool = CharToolScript::Open();
    ASSERT_NE(tool, nullptr);
    for (int i = 0; i < 120 && !tool->loaded(); ++i) Step();
    ASSERT_TRUE(tool->loaded());
    for (const costumeRow& row : TableManager::Instance()->costumeList.Data) ids.push_back(row.id);
    ASSERT_GE(ids.size(), 2u);
  }
  void TearDown() override {
    TimeHolds::Reset();
    EngineFixture::TearDown();
    TableManager::DestroyInstanceForTests();
  }
  void Tap(::Key k) {
    pressing = k;
    Step(2);
  }
  SkeletonAnimation* Skeleton() const { return tool->layer[0].skeleton.Get(); }
  // The skeletal animation the costume's state machine plays now.
  std::string PlayingAnimation() const {
    Animator* animator = tool->layer[0].animator.Get();
    if (!animator || !animator->controller()) return {};
    int state = animator->controller()->FindState(animator->currentStateName());
    return state < 0 ? std::string() : animator->controller()->states[size_t(state)].skeletal;
  }

  CharToolScript* tool = nullptr;
  std::vector<int> ids;
  std::optional<::Key> pressing;
  std::vector<::Key> releasing;
};

// Down goes through the whole costume table in order and around; Up goes back.
TEST_F(CharToolTest, UpAndDownStepThroughEveryCostume) {
  EXPECT_EQ(tool->CostumeId(), ids.front());
  for (size_t i = 1; i <= ids.size(); ++i) {
    Tap(::Key::Down);
    EXPECT_EQ(tool->CostumeId(), ids[i % ids.size()]) << "step " << i;
    ASSERT_NE(Skeleton(), nullptr);
    EXPECT_TRUE(Skeleton()->hasSkeleton());
  }
  Tap(::Key::Up);
  EXPECT_EQ(tool->CostumeId(), ids.back()) << "up from the first wraps to the last";
  ASSERT_NE(tool->costumeText, nullptr);
  EXPECT_NE(tool->costumeText->text().find(std::to_string(ids.back())), std::string::npos);
}

// Every animation of the skeleton is reachable with Right and plays through
// the state that shows it (also where the state has another name).
TEST_F(CharToolTest, LeftAndRightPlayEveryAnimationOfTheSkeleton) {
  ASSERT_NE(Skeleton(), nullptr);
  std::vector<std::string> expected;
  for (const SkeletonAnimationData& a : Skeleton()->skeleton().data().animations) expected.push_back(a.name);
  ASSERT_EQ(tool->animationDropdown.options, expected);
  std::vector<std::string> played;
  for (size_t i = 0; i < expected.size(); ++i) {
    Tap(::Key::Right);
    ASSERT_NE(tool->AnimationName(), nullptr);
    played.push_back(PlayingAnimation());
    EXPECT_EQ(played.back(), *tool->AnimationName());
  }
  std::vector<std::string> rotated(expected.begin() + 1, expected.end());
  rotated.push_back(expected.front());
  EXPECT_EQ(played, rotated);
  ASSERT_EQ(*tool->AnimationName(), expected.front()) << "all the way round";
  Tap(::Key::Left);
  EXPECT_EQ(*tool->AnimationName(), expected.back()) << "left from the first wraps to the last";
  EXPECT_EQ(PlayingAnimation(), expected.back());
  Step(10);
  ASSERT_NE(tool->playTimeText, nullptr);
  EXPECT_EQ(tool->playTimeText->text().rfind("Time: ", 0), 0u) << tool->playTimeText->text();
}

// Layer 0 wears every part skin combined; adding a skin moves it last, so it
// wins where parts overlap. An empty layer slot says so and has no list.
TEST_F(CharToolTest, SkinsCombineOnLayerZeroAndAnAddedSkinGoesLast) {
  ASSERT_NE(Skeleton(), nullptr);
  std::vector<std::string> parts;
  for (const Skin& s : Skeleton()->skeleton().data().skins)
    if (s.name() != "default") parts.push_back(s.name());
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& d : tool->charDataList) out.push_back(d.skinName);
    return out;
  };
  EXPECT_EQ(names(), parts);
  ASSERT_NE(Skeleton()->skeleton().skin(), nullptr);
  EXPECT_EQ(Skeleton()->skeleton().skin()->name(), "combined");

  // The layer's list holds every skin of the skeleton; the first part skin
  // in it is chosen and added.
  ASSERT_EQ(tool->layerDropdownChoice[0].options.size(), parts.size() + 1);
  while (!tool->layerDropdownChoice[0].Chosen() || *tool->layerDropdownChoice[0].Chosen() == "default")
    tool->OnNextSkin(0);
  const std::string chosen = *tool->layerDropdownChoice[0].Chosen();
  tool->OnSkinAdd(0);
  std::vector<std::string> moved;
  for (const std::string& p : parts)
    if (p != chosen) moved.push_back(p);
  moved.push_back(chosen);
  ASSERT_NE(moved, parts) << "the chosen skin was not last already";
  EXPECT_EQ(names(), moved);
  size_t attachments = 0;
  for (const auto& d : tool->charDataList) attachments += d.skinData->size();
  EXPECT_GE(attachments, Skeleton()->skeleton().skin()->size());
  EXPECT_GT(Skeleton()->skeleton().skin()->size(), 0u);

  ASSERT_GE(tool->layerText.size(), 2u);
  EXPECT_EQ(tool->layerText[1]->text(), "none");
  EXPECT_FALSE(tool->layerDropdown[1]->activeSelf());
  EXPECT_TRUE(tool->layerDropdown[0]->activeSelf());
  tool->OnSkinAdd(1);  // an empty slot adds nothing
  EXPECT_EQ(names(), moved);
}

// Zoom scales the character within its bounds; the 1 and 2 buttons slow
// time down and set it back.
TEST_F(CharToolTest, ZoomStaysInItsBoundsAndTheTimeButtonsSetTheScale) {
  const float start = tool->zoom();
  Tap(::Key::Plus);
  EXPECT_FLOAT_EQ(tool->zoom(), start * CharToolScript::ZoomStep);
  for (int i = 0; i < 20; ++i) tool->OnZoomIn();
  EXPECT_FLOAT_EQ(tool->zoom(), CharToolScript::MaxZoom);
  for (int i = 0; i < 40; ++i) Tap(::Key::Minus);
  EXPECT_FLOAT_EQ(tool->zoom(), CharToolScript::MinZoom);

  tool->OnTimeScale(1);
  Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), CharToolScript::SlowTimeScale);
  tool->OnTimeScale(2);
  Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
