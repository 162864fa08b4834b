// The game screen's keyboard on a live run: keys reach the player through
// the engine's input phase and OnMoveAction, as the built-in player's and a
// replayed record's synthetic keys do.
#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "run/BattleFixture.h"
#include "screens/GameScreen.h"

namespace {

class GameScreenInput : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Groups();
    StartRun(10101);
    ASSERT_NE(player(), nullptr);
    screen = GameObject::Create("GameScreen")->AddComponent<GameScreen>();
    Step();
  }
  // Presses `keys` in one frame's input phase and lets them go the next.
  void Tap(std::vector<Key> keys) {
    engine->onFrameInput = [keys](uint64_t) {
      for (Key k : keys) Input::PressKey(k);
    };
    Step();
    engine->onFrameInput = [keys](uint64_t) {
      for (Key k : keys) Input::ReleaseKey(k);
    };
    Step();
    engine->onFrameInput = nullptr;
  }
  GameScreen* screen = nullptr;
};

TEST_F(GameScreenInput, ArrowsAndLettersChangeLanes) {
  EXPECT_EQ(player()->CurrentLane(), 1);
  Tap({Key::Left});
  EXPECT_EQ(player()->CurrentLane(), 0);
  Tap({Key::D});
  EXPECT_EQ(player()->CurrentLane(), 1);
  Tap({Key::Right});
  EXPECT_EQ(player()->CurrentLane(), 2);
  Tap({Key::A});
  EXPECT_EQ(player()->CurrentLane(), 1);
}

TEST_F(GameScreenInput, DownSAndSpaceAttack) {
  for (Key k : {Key::Down, Key::S, Key::Space}) {
    Step(40);  // the previous dash is over
    ASSERT_TRUE(player()->IsAvailableAttack());
    engine->onFrameInput = [k](uint64_t) { Input::PressKey(k); };
    Step();
    engine->onFrameInput = nullptr;
    EXPECT_EQ(player()->State(), Actor::ActionState::attack) << int(k);
    engine->onFrameInput = [k](uint64_t) { Input::ReleaseKey(k); };
    Step();
    engine->onFrameInput = nullptr;
  }
}

TEST_F(GameScreenInput, MoveLockedOrDeadPlayerIgnoresInput) {
  player()->SetMoveLock(true);
  Tap({Key::Left});
  EXPECT_EQ(player()->CurrentLane(), 1);
  player()->SetMoveLock(false);
  player()->SetState(Actor::ActionState::dead);
  Tap({Key::Right, Key::Down});
  EXPECT_EQ(player()->CurrentLane(), 1);
  EXPECT_EQ(player()->State(), Actor::ActionState::dead);
}

TEST_F(GameScreenInput, ControlsSendTheirDirection) {
  screen->OnMoveAction(2);
  EXPECT_EQ(player()->CurrentLane(), 2);
  screen->OnMoveAction(7);  // no such control
  EXPECT_EQ(player()->CurrentLane(), 2);
  screen->OnMoveAction(0);
  EXPECT_EQ(player()->CurrentLane(), 1);
}

}  // namespace
