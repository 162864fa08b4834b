// The game screen from its shipped template on a live run: HUD texts, the
// tutorial prompts, the pause box, item effects, the review question after
// the review stage, the revive offer's advertisement closed early, and the
// pause holding through the effects that slow or stop time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/AccountManager.h"
#include "core/LaunchOptions.h"
#include "data/TableManager.h"
#include "data/game_parameterRow.h"
#include "data/stage_balanceRow.h"
#include "lobby/Popup_Controls.h"
#include "platform/Input.h"
#include "platform/KeyBindings.h"
#include "platform/Prefs.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VirtualPad.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "run/BattleFixture.h"
#include "run/EnemyActor.h"
#include "run/EnemyMovement.h"
#include "run/RunView.h"
#include "run/StageArt.h"
#include "screens/GameScreen.h"
#include "screens/Popup_BattleResult.h"
#include "screens/Popup_ReplayBattle.h"
#include "services/AdService.h"
#include "services/AdsManager.h"
#include "services/HouseAdOverlay.h"
#include "services/HouseAdService.h"
#include "services/MobileAds.h"
#include "tools/AutoMenuPlayer.h"
#include "tools/AutoMsgBoxAnswer.h"
#include "ui/Accessibility.h"
#include "ui/CanvasResizer.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenMotion.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPopupManager.h"

namespace {

// Exact halves go to the even neighbour, so 2.5 reads "2m" but 3.5 reads "4m"; other values go to
// the nearest metre.
TEST(GameScreenText, HudFormats) {
  const struct {
    float distance;
    const char* text;
  } distances[] = {{0, "0m"}, {2.5f, "2m"}, {3.5f, "4m"}, {12.49f, "12m"}, {12.51f, "13m"}, {99.5f, "100m"}};
  for (const auto& c : distances) EXPECT_EQ(GameScreen::DistanceText(c.distance), c.text) << c.distance;
  EXPECT_EQ(GameScreen::ScoreText(0), "<color=#008AFF>Score</color> 0");
  EXPECT_EQ(GameScreen::ScoreText(12840), "<color=#008AFF>Score</color> 12840");
}

struct TimeEffect;

class GameScreenTest : public BattleFixture {
 protected:
  // Nothing is drawn: the screen's behaviour does not depend on it, and runs are long.
  void Configure(EngineOptions& o) override { o.noRender = true; }
  void SetUp() override {
    BattleFixture::SetUp();
    TableManager* t = TableManager::Instance();
    LoadTable("missionFile", t->missionList);
    LoadTable("local_stringFile", t->local_stringList);
    Groups();
    Game::InstallSystems(*engine, Game::Rendering | Game::Interface);
    Game::InstallInterface(LaunchOptions::Get());
    Game::InstallManagers();
    Borvane::MobileAds::ResetForTests();
    AdService::SetCurrent(nullptr);
    LaunchOptions::Get().ads.clear();
    Prefs::SetFloat(HouseAdService::PrefSeconds, 1.5f);
  }
  void TearDown() override {
    LaunchOptions::Get().ads.clear();
    Borvane::MobileAds::ResetForTests();
    BattleFixture::TearDown();
  }
  // The game screen of `stage` from its template, live (past its start).
  GameScreen* Open(int stage) {
    battle()->SetCurrentStageIndex(stage);
    battle()->SetNextRunSeed(7);
    ScreenManager::Instance()->Set(ScreenState::Game);
    Step(int((BattleManager::BattleStartDelay + 0.6f) * 60));
    GameScreen* s = ScreenManager::Instance()->Get<GameScreen>();
    EXPECT_NE(s, nullptr);
    EXPECT_TRUE(s && s->IsPlaying());
    return s;
  }
  void Key(::Key k) {
    engine->onFrameInput = [k](uint64_t) { Input::PressKey(k); };
    Step();
    engine->onFrameInput = [k](uint64_t) { Input::ReleaseKey(k); };
    Step();
    engine->onFrameInput = nullptr;
  }
  // Steps until `done` (at most `seconds`); false when it never came.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  UIPopupManager* popups() { return UIPopupManager::Instance(); }
  void StepSeconds(float seconds) { Step(int(seconds * 60 + 0.5f)); }
  // The bottom of the player's contact box (world units): where a rising
  // threat's top edge meets the player.
  float Reach() {
    auto* body = player()->gameObject()->GetComponent<BoxCollider2D>();
    return BattleManager::GetLanePos(1).y + body->offset().y - body->size().y / 2;
  }
  // For each lane, the world height at which a rising threat's top edge
  // comes into sight on an output of `width` x `height` pixels: the bottom of
  // the field or of the view, or the top of whatever the game screen draws
  // over the lane's column below the player's reach. The screen's camera is
  // fitted to that output and its canvas laid out for it.
  std::array<std::string, 3> covers;  // what sets each lane's line at the last SightLines, if anything
  std::array<float, 3> SightLines(GameScreen* s, int width, int height) {
    Camera* cam = Camera::main();
    cam->SetPixelSizeOverride(width, height);
    Step();
    // As the screen's canvas resizer sets it up on a screen of that shape.
    s->gameObject()->GetComponent<CanvasScaler>()->matchWidthOrHeight = CanvasResizer::MatchFor(width, height);
    s->gameObject()->GetComponent<Canvas>()->Layout(width, height);
    const float reach = Reach();
    const float viewBottom = cam->ViewportToWorldPoint({0.5f, 0, 0}).y;
    std::array<float, 3> lines;
    covers.fill("");
    lines.fill(std::max(viewBottom, RunView::FieldBottom));
    for (Graphic* g : s->gameObject()->GetComponentsInChildren<Graphic>(false)) {
      auto* rect = g->gameObject()->GetComponent<RectTransform>();
      if (!rect || !g->enabled() || g->color.a <= 0) continue;
      if (s->goDashTint && g->gameObject() == s->goDashTint) continue;  // a see-through tint over the field
      const Rect r = rect->screenRect();
      const Vec3 low = cam->ScreenToWorldPoint({r.x, r.y, 0});
      const Vec3 high = cam->ScreenToWorldPoint({r.x + r.width, r.y + r.height, 0});
      if (low.y >= reach) continue;  // above the player: what it covers has passed
      for (int lane = 0; lane < 3; ++lane) {
        // A one-lane threat is a unit wide; wider ones cover these columns too.
        const float x = BattleManager::GetLanePos(lane).x;
        if (high.x > x - 0.5f && low.x < x + 0.5f && high.y > lines[size_t(lane)]) {
          lines[size_t(lane)] = high.y;
          covers[size_t(lane)] = g->gameObject()->name();
        }
      }
    }
    return lines;
  }
  // A live run with `e` started and the pause box opened inside it.
  GameScreen* PauseInside(const TimeEffect& e);
  void EndEffect(const TimeEffect& e);
  void ClosedEarlyCostsALife(const char* ads, bool back) {
    AdsManager::Instance()->Initialize(0);
    LaunchOptions::Get().ads = ads;
    Open(10101);
    ASSERT_TRUE(StepUntil([&] { return AdsManager::Instance()->CheckRetryChance(); }, 1));
    const int lives = battle()->ExtraLifeCount();
    player()->SetState(Actor::ActionState::dead);
    ASSERT_TRUE(StepUntil([&] { return popups()->IsShow(PopupType::ReplayBattle); }, 3));
    popups()->GetPopup<Popup_ReplayBattle>(PopupType::ReplayBattle)->OnPlay();
    ASSERT_TRUE(StepUntil([&] { return HouseAdOverlay::OpenCount() == 1; }, 1));
    if (back) {
      StepSeconds(0.5f);
      Key(::Key::Escape);
      EXPECT_EQ(HouseAdOverlay::OpenCount(), 0);
      EXPECT_FALSE(popups()->IsShow(PopupType::MsgBox));
      EXPECT_NE(Time::timeScale(), 0);
    }
    ASSERT_TRUE(StepUntil([&] { return popups()->IsShow(PopupType::ReplayBattle); }, 3));
    EXPECT_EQ(battle()->ExtraLifeCount(), lives - 1);
    EXPECT_EQ(battle()->RevivesUsed(), 0);
    EXPECT_TRUE(player()->IsDead());
    EXPECT_FALSE(popups()->IsShow(PopupType::MsgBox));
  }
};

TEST_F(GameScreenTest, HudShowsTheRunsFigures) {
  GameScreen* s = Open(10101);
  ASSERT_TRUE(s->labelDistance && s->labelScore && s->labelGold && s->labelBox);
  battle()->AddGold(12);
  s->RefreshTop();
  Step();
  // The expected texts come from the battle's current figures, because the distance changes as the
  // run goes on. No frame passes between the labels' update and the comparison.
  EXPECT_EQ(s->labelDistance->text(), GameScreen::DistanceText(battle()->CurrentDistance()));
  EXPECT_EQ(s->labelScore->text(), GameScreen::ScoreText(battle()->StageScore()));
  EXPECT_EQ(s->labelGold->text(), std::to_string(battle()->StageGoldValue()));
  EXPECT_EQ(s->labelBox->text(), "0");
  ASSERT_EQ(s->itemEffectData.size(), 4u);
  for (ItemEffectData* w : s->itemEffectData) EXPECT_FALSE(w->gameObject()->activeSelf());
}

TEST_F(GameScreenTest, TutorialPromptIgnoresTheControlsNotHighlighted) {
  GameScreen* s = Open(BattleManager::TutorialStage);
  // Event 1 is the prompt to move right, which is direction 2.
  ASSERT_TRUE(StepUntil([&] { return battle()->TutorialEventType() == 1; }, 30));
  ASSERT_EQ(s->controlImage.size(), 3u);
  EXPECT_FLOAT_EQ(s->controlImage[2]->color.a, 1);  // right is lit
  EXPECT_FLOAT_EQ(s->controlImage[0]->color.a, 0.5f);
  EXPECT_TRUE(s->controlBGImage->gameObject()->activeSelf());
  const float distance = battle()->CurrentDistance();
  // 0 is left and 7 is no control at all. None of the three may end the prompt or move the player.
  for (int dir : {0, 1, 7}) {
    s->OnMoveAction(dir);
    Step(10);
    EXPECT_EQ(battle()->TutorialEventType(), 1) << dir;
    EXPECT_EQ(player()->CurrentLane(), 1) << dir;
  }
  EXPECT_FLOAT_EQ(battle()->CurrentDistance(), distance);  // the world waits
  s->OnMoveAction(2);
  // No frame is stepped after the right control: the prompt ends and the lane changes within the
  // same call.
  EXPECT_EQ(battle()->TutorialEventType(), 0);
  EXPECT_EQ(player()->CurrentLane(), 2);
  EXPECT_FALSE(s->controlBGImage->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(s->controlImage[0]->color.a, 1);
}

// The tutorial answered prompt by prompt up to its free part: while the talk
// box of "on your own" is up no obstacle or mole is on the field, and the
// first one after it is in sight (its body above the controls) for 1.5 s or
// more before its body meets the player's height.
TEST_F(GameScreenTest, TheTutorialsFreePartSendsNothingUntilTheTalkBoxHasClosed) {
  GameScreen* s = Open(BattleManager::TutorialStage);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(StepUntil(
      [&] {
        const int control = GameScreen::TutorialControl(battle()->TutorialEventType());
        if (control >= 0) s->OnTutorialMoveAction(control);
        return battle()->TutorialEventType() == 5;
      },
      120));
  ASSERT_TRUE(popups()->IsShow(PopupType::InGameTalkBox));
  auto threats = [&] {
    std::vector<EnemyActor*> out;
    for (const auto& ref : battle()->Actors())
      if (auto* e = dynamic_cast<EnemyActor*>(ref.Get()))
        if (!e->IsGoods() && e->State() == EnemyActor::EnemyState::alive) out.push_back(e);
    return out;
  };
  std::string seen;
  for (int frame = 0; popups()->IsShow(PopupType::InGameTalkBox); ++frame) {
    ASSERT_LT(frame, 600) << "the talk box closes by itself";
    for (EnemyActor* e : threats())
      if (seen.empty())
        seen =
            "hero " + std::to_string(e->HeroData()->id) + " at " + std::to_string(battle()->CurrentDistance()) + " m";
    Step();
  }
  EXPECT_EQ(seen, "") << "on the field under the talk box";
  const std::array<float, 3> sight = SightLines(s, 720, 1280);
  const float reach = Reach();
  auto top = [](EnemyActor* e) {
    auto* box = e->gameObject()->GetComponent<BoxCollider2D>();
    return e->transform()->position().y + box->offset().y + box->size().y / 2;
  };
  auto lane = [](EnemyActor* e) {
    const float x = e->transform()->position().x;
    return x < -1.1f ? 0 : x > 1.1f ? 2 : 1;
  };
  Ref<EnemyActor> first;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (EnemyActor* e : threats())
          if (top(e) > sight[size_t(lane(e))]) first = e;
        return first.Get() != nullptr;
      },
      20));
  int frames = 0;
  while (first.Get() && top(first.Get()) < reach && frames < 600) {
    Step();
    ++frames;
  }
  EXPECT_GE(frames, 90) << "seconds in sight: " << frames / 60.0f;
}

// Every stage at its top map speed (its fastest balance row; an open-ended
// one grows to the game's cap) gives each threat 1.5 s or more from coming
// into sight to reaching the player, on 9:16, 9:19.5 and 3:4 screens, with
// everything the HUD can show during a run on: the four item timers, the
// fever gauge and its glow, the controls, the counters.
TEST_F(GameScreenTest, EveryStageShowsEachThreatForItsSightTimeAtItsTopSpeed) {
  TableManager* t = TableManager::Instance();
  LoadTable("game_parameterFile", t->game_parameterList);
  const game_parameterRow* param = t->game_parameterList.GetRow(1);
  ASSERT_NE(param, nullptr);
  GameScreen* s = Open(10101);
  // GO!!! is over the lanes until 0.8 s after it appears, before anything has risen far.
  ASSERT_TRUE(StepUntil([&] { return !s->labelMsg->gameObject()->activeInHierarchy(); }, 1));
  for (ActorBase::ObjectType type : {ActorBase::ObjectType::power_up, ActorBase::ObjectType::shield,
                                     ActorBase::ObjectType::coin_up, ActorBase::ObjectType::magnet})
    s->SetItemEffect(type, true, false);
  s->SetFeverEffect(true);
  ASSERT_TRUE(s->goFeverGauge && s->goFeverGauge->activeInHierarchy());
  for (ItemEffectData* w : s->itemEffectData) ASSERT_TRUE(w->gameObject()->activeInHierarchy());

  const struct {
    const char* name;
    int width, height;
  } shapes[] = {{"9:16", 720, 1280}, {"9:19.5", 720, 1560}, {"9:19.5 large", 1080, 2340}, {"3:4", 960, 1280}};
  const float reach = Reach();
  float sight = 1e9f;  // the nearest line below the reach, world units
  std::string where;
  for (const auto& shape : shapes) {
    const std::array<float, 3> lines = SightLines(s, shape.width, shape.height);
    for (int lane = 0; lane < 3; ++lane)
      if (reach - lines[size_t(lane)] < sight) {
        sight = reach - lines[size_t(lane)];
        where = std::string(shape.name) + " lane " + std::to_string(lane) +
                (covers[size_t(lane)].empty() ? "" : ", covered by " + covers[size_t(lane)]);
      }
  }
  std::map<int, float> topSpeed;
  for (const stage_balanceRow& row : t->stage_balanceList.Data) {
    const bool grows = row.distance_end == 0 && row.distance_repeat > 0 && row.speed_factor > 1;
    float& top = topSpeed[row.stage_index];
    top = std::max(top, std::min(grows ? param->max_map_speed : row.speed_factor, param->max_map_speed));
  }
  ASSERT_FALSE(topSpeed.empty());
  // World units a second at map speed 1 (MovementTest pins it).
  const float rise = BattleManager::meterForSecond * EnemyMovement().moveSpeed;
  std::string table = "sight " + std::to_string(sight) + " units (" + where + ")\n";
  for (const auto& [stage, speed] : topSpeed) {
    const float seconds = sight / (rise * speed);
    char line[96];
    std::snprintf(line, sizeof line, "stage %d top speed %.2f: %.2f s\n", stage, speed, seconds);
    table += line;
    EXPECT_GE(seconds, 1.5f) << "stage " << stage << " at map speed " << speed << " (" << where << ")";
  }
  std::printf("%s", table.c_str());
}

// The item timers that are on sit in the first slots of their column, in
// the template's order, whatever came on or went off before.
TEST_F(GameScreenTest, ItemTimersPackIntoTheFirstSlots) {
  GameScreen* s = Open(10101);
  auto slot = [&](int widget) {
    return s->itemEffectData.at(size_t(widget))->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
  };
  using T = ActorBase::ObjectType;
  const T types[] = {T::power_up, T::shield, T::coin_up, T::magnet};
  // All four on fill the column: its slots.
  for (T type : types) s->SetItemEffect(type, true, false);
  std::vector<Vec2> slots;
  for (int i = 0; i < 4; ++i) slots.push_back(slot(i));
  for (int i = 1; i < 4; ++i) ASSERT_NE(slots[size_t(i - 1)], slots[size_t(i)]);
  for (T type : types) s->SetItemEffect(type, false, false);
  s->SetItemEffect(T::magnet, true, false);
  EXPECT_EQ(slot(3), slots[0]) << "alone: the first slot";
  s->SetItemEffect(T::shield, true, false);
  EXPECT_EQ(slot(1), slots[0]);
  EXPECT_EQ(slot(3), slots[1]);
  s->SetItemEffect(T::coin_up, true, false);
  EXPECT_EQ(slot(2), slots[1]);
  EXPECT_EQ(slot(3), slots[2]);
  s->SetItemEffect(T::shield, false, false);
  EXPECT_EQ(slot(2), slots[0]) << "the gap closes when one ends";
  EXPECT_EQ(slot(3), slots[1]);
}

// A power dash tints the field for as long as it lasts: off when its timer
// runs out, and off when the clear ends every effect at once.
TEST_F(GameScreenTest, APowerDashTintsTheFieldWhileItLasts) {
  GameScreen* s = Open(10101);
  ASSERT_NE(s->goDashTint, nullptr);
  EXPECT_FALSE(s->goDashTint->activeInHierarchy());
  s->SetItemEffect(ActorBase::ObjectType::power_up, true, false);
  EXPECT_TRUE(s->goDashTint->activeInHierarchy());
  ItemEffectData* timer = s->itemEffectData.at(0);
  ASSERT_TRUE(StepUntil([&] { return !timer->IsOn(); }, 30));
  EXPECT_FALSE(s->goDashTint->activeInHierarchy()) << "after the dash";
  StepSeconds(2);
  s->SetItemEffect(ActorBase::ObjectType::power_up, true, false);
  Step();
  s->ForceQuitEffect();
  EXPECT_FALSE(s->goDashTint->activeInHierarchy()) << "after the clear";
}

TEST_F(GameScreenTest, BackKeyPausesAtTimeScaleZeroAndResumes) {
  GameScreen* s = Open(10101);
  Key(::Key::Escape);
  EXPECT_TRUE(s->IsPaused());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(popups()->IsShow(PopupType::MsgBox));
  const float distance = battle()->CurrentDistance();
  // Frames still run at time scale 0, but the run must not advance by them.
  Step(30);
  EXPECT_FLOAT_EQ(battle()->CurrentDistance(), distance);
  auto* box = popups()->GetPopup<UIMsgBox>(PopupType::MsgBox);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->labelContents->text(), "PAUSE");
  // Going on is the inviting (green) button; EXIT stays the yes answer.
  ASSERT_TRUE(box->buttonYes && box->buttonNo);
  EXPECT_EQ(box->labelYes->text(), "EXIT");
  EXPECT_EQ(box->buttonYes->gameObject()->GetComponent<Image>()->sprite().path, "UI/Sprites/btn_red");
  EXPECT_EQ(box->labelNo->text(), "PLAY");
  EXPECT_EQ(box->buttonNo->gameObject()->GetComponent<Image>()->sprite().path, "UI/Sprites/btn_green");
  // The second press closes the box and goes on with the run, and time scale returns to 1.
  Key(::Key::Escape);
  Step(5);
  EXPECT_FALSE(s->IsPaused());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(popups()->IsShow(PopupType::MsgBox));
  Step(30);
  EXPECT_GT(battle()->CurrentDistance(), distance);
}

// Focus comes back to a paused run, not to one that went on under the
// player's hand the moment the window returned.
TEST_F(GameScreenTest, LosingTheWindowsFocusOpensThePauseBox) {
  GameScreen* s = Open(10101);
  engine->SetSuspended(true);
  Step();
  engine->SetSuspended(false);
  Step();
  EXPECT_TRUE(s->IsPaused());
  EXPECT_TRUE(popups()->IsShow(PopupType::MsgBox));
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(GameScreenTest, AControllerPlaysTheRunAndUnpluggingItPauses) {
  GameScreen* s = Open(10101);
  VirtualPad pad;
  Step();
  const int lane = player()->CurrentLane();
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Step();
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Step();
  EXPECT_EQ(player()->CurrentLane(), lane - 1);
  pad.Unplug();
  Step();
  EXPECT_TRUE(s->IsPaused());
  EXPECT_TRUE(popups()->IsShow(PopupType::MsgBox));
  EXPECT_EQ(Time::timeScale(), 0);
}

// A key and a pad button chosen in the controls popup, through SDL's event
// queue and SDL's virtual joystick, change lanes in the run that follows.
TEST_F(GameScreenTest, AKeyAndAButtonChosenInTheControlsPopupChangeLanes) {
  VirtualPad pad;
  Step();
  auto* controls = popups()->ShowPopup<Popup_Controls>(PopupType::Controls);
  ASSERT_NE(controls, nullptr);
  Step(20);
  auto press = [&](const char* path) {
    Transform* t = controls->gameObject()->transform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    t->gameObject()->GetComponent<Button>()->Press();
    Step();
  };
  auto key = [&](Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
    Step();
  };
  auto button = [&](SDL_GameControllerButton b) {
    pad.Button(b, true);
    Step();
    pad.Button(b, false);
    Step();
  };
  press("Panel/Row0/Key");
  key(SDL_KEYDOWN, SDLK_j);
  key(SDL_KEYUP, SDLK_j);
  press("Panel/Row1/Pad");
  button(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(Prefs::GetString(KeyBindings::PrefKey(BindingKind::Key, Control::Left)), "J");
  EXPECT_EQ(Prefs::GetString(KeyBindings::PrefKey(BindingKind::Button, Control::Right)), "y");
  popups()->HideAll();
  Step(30);

  Open(10101);
  Step();
  const int lane = player()->CurrentLane();
  key(SDL_KEYDOWN, SDLK_j);
  key(SDL_KEYUP, SDLK_j);
  EXPECT_EQ(player()->CurrentLane(), lane - 1);
  button(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(player()->CurrentLane(), lane);
}

TEST_F(GameScreenTest, ShieldEndedByAHitHandsInvincible) {
  GameScreen* s = Open(10101);
  s->SetItemEffect(ActorBase::ObjectType::shield, true, false);
  EXPECT_TRUE(player()->IsShield());
  EXPECT_TRUE(s->itemEffectData[1]->IsOn());
  // The last argument says that a hit ended the shield; it is what makes the player blink
  // afterwards.
  s->SetItemEffect(ActorBase::ObjectType::shield, false, true);
  EXPECT_FALSE(player()->IsShield());
  EXPECT_FALSE(s->itemEffectData[1]->IsOn());
  EXPECT_TRUE(player()->IsBlink());  // the hit's grace time, handed on by the screen
}

TEST_F(GameScreenTest, ReviewQuestionIsAskedOnceAfterTheReviewStage) {
  AccountManager::Instance()->Initialize();
  // The preference survives from the first pass to the second, so the same stage asks only once.
  for (int pass = 0; pass < 2; ++pass) {
    GameScreen* s = Open(BattleManager::ReviewStage);
    ASSERT_NE(s, nullptr);
    s->PopupBattleResult({100, 10, 0, 50}, true);
    auto* result = popups()->GetPopup<Popup_BattleResult>(PopupType::BattleResult);
    ASSERT_NE(result, nullptr);
    result->OnClose();  // a cleared stage: the clear event, then leaving
    StepSeconds(GameScreen::ClearEventSeconds + 0.2f);
    EXPECT_EQ(popups()->IsShow(PopupType::MsgBox), pass == 0) << pass;
    // Holds in the first pass before the question is answered, so having been asked is enough,
    // whatever the answer.
    EXPECT_EQ(Prefs::GetInt(GameScreen::ReviewPref, 0), 1);
    if (pass == 0) popups()->GetPopup<UIMsgBox>(PopupType::MsgBox)->EventNo();
    Step(30);
    // Leaving the stage must end the run both with the question and without it.
    EXPECT_FALSE(battle()->IsRunning()) << pass;
  }
}

// Effects that set their own time scale while they last, each started on a
// live run; it is over `seconds` of real time later, or at `finish`.
struct TimeEffect {
  const char* what;
  float scale;  // the effect's time scale while it lasts
  std::function<void(GameScreen*)> start;
  float seconds;
  std::function<void()> finish;
};

std::vector<TimeEffect> TimeEffects() {
  auto ad = std::make_shared<Ref<HouseAdOverlay>>();
  return {
      {"hit stop", 0, [](GameScreen*) { BattleManager::Instance()->StopTime(0.3f); }, 0.35f, nullptr},
      {"slow motion", 0.1f,
       [](GameScreen* s) {
         s->SetItemEffect(ActorBase::ObjectType::power_up, true, false);
         s->SetItemEffect(ActorBase::ObjectType::power_up, false, false);
       },
       1.0f, nullptr},
      {"camera shake", 0.5f, [](GameScreen* s) { s->CameraShake(0.5f); }, GameScreen::ShakeDuration, nullptr},
      {"advertisement", 0, [ad](GameScreen*) { *ad = HouseAdOverlay::Open(30, false, nullptr, nullptr); }, 0,
       [ad] {
         if (HouseAdOverlay* o = ad->Get()) o->OnCloseAd();
       }},
      {"focus loss", 0, [](GameScreen*) { Engine::Current()->SetSuspended(true); }, 0,
       [] { Engine::Current()->SetSuspended(false); }},
  };
}

GameScreen* GameScreenTest::PauseInside(const TimeEffect& e) {
  GameScreen* s = Open(10101);
  if (!s) return nullptr;
  e.start(s);
  Step(2);
  s->Pause();
  Step(2);
  return popups()->IsShow(PopupType::MsgBox) && Time::timeScale() == 0 ? s : nullptr;
}

void GameScreenTest::EndEffect(const TimeEffect& e) {
  StepSeconds(e.seconds);
  if (e.finish) e.finish();
  Step();
}

// The pause box opened inside each effect: the effect ends with the box
// still open, and the run stays still until PLAY.
TEST_F(GameScreenTest, PauseHoldsWhenAnEffectEndsUnderIt) {
  for (const TimeEffect& e : TimeEffects()) {
    SCOPED_TRACE(e.what);
    GameScreen* s = PauseInside(e);
    ASSERT_NE(s, nullptr);
    const float distance = battle()->CurrentDistance();
    EndEffect(e);
    Step(60);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(battle()->CurrentDistance(), distance);
    EXPECT_TRUE(popups()->IsShow(PopupType::MsgBox));
    popups()->GetPopup<UIMsgBox>(PopupType::MsgBox)->EventNo();  // PLAY
    Step(60);
    EXPECT_GT(battle()->CurrentDistance(), distance);
    s->onBack();
    Step(30);
  }
}

// PLAY inside each effect: its own scale again until it ends, then 1.
TEST_F(GameScreenTest, ResumingInsideAnEffectGoesBackToItsScale) {
  for (const TimeEffect& e : TimeEffects()) {
    SCOPED_TRACE(e.what);
    GameScreen* s = PauseInside(e);
    ASSERT_NE(s, nullptr);
    popups()->GetPopup<UIMsgBox>(PopupType::MsgBox)->EventNo();  // PLAY
    EXPECT_FLOAT_EQ(Time::timeScale(), e.scale);
    EndEffect(e);
    EXPECT_EQ(Time::timeScale(), 1);
    s->onBack();
    Step(30);
  }
}

// Active full-screen effects under `obj` whose template name starts with `prefix`.
int CountActive(GameObject* obj, std::string_view prefix) {
  if (!obj->activeInHierarchy()) return 0;
  int n = obj->name().rfind(prefix, 0) == 0 ? 1 : 0;
  for (const auto& child : obj->children()) n += CountActive(child.get(), prefix);
  return n;
}

// Through a break's hit stop and shake, and a crash: the camera never
// leaves its rest with reduced motion, and no flash plays (the crash shows
// its soft fade); with motion on, the same steps move it and flash.
TEST_F(GameScreenTest, ReducedMotionLeavesTheCameraStillThroughAHitStop) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    Accessibility::SetReducedMotion(reduced);
    GameScreen* s = Open(10101);
    ASSERT_NE(s, nullptr);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vec3 rest = cam->gameObject()->transform()->localPosition();
    auto flashes = [&] {
      int n = 0;
      for (const auto& root : engine->scene().roots())
        n += CountActive(root.get(), "screen_effect_01") + CountActive(root.get(), "screen_effect_dead") -
             CountActive(root.get(), "screen_effect_dead_soft");
      return n;
    };
    bool moved = false, flashed = false;
    battle()->StopTime(0.05f);
    for (int i = 0; i < 60; ++i) {
      Step();
      moved = moved || cam->gameObject()->transform()->localPosition() != rest;
      flashed = flashed || flashes() > 0;
    }
    EXPECT_EQ(moved, !reduced) << "the hit stop's shake";
    player()->SetState(Actor::ActionState::dead);
    bool faded = false;
    for (int i = 0; i < 60; ++i) {
      Step();
      moved = moved || cam->gameObject()->transform()->localPosition() != rest;
      flashed = flashed || flashes() > 0;
      for (const auto& root : engine->scene().roots())
        faded = faded || CountActive(root.get(), "screen_effect_dead_soft") > 0;
    }
    EXPECT_EQ(moved, !reduced) << "the crash's shake";
    EXPECT_EQ(flashed, !reduced) << "the crash's flash";
    EXPECT_EQ(faded, reduced) << "the calm crash tint instead";
    ScreenManager::Instance()->Set(ScreenState::Lobby);
    Step(30);
  }
  Prefs::DeleteKey(ScreenMotion::PrefKey);
}

// Leaving the screen by a screen change (not its own buttons) under the
// pause box, a shake and the slow motion: time runs again in the lobby.
TEST_F(GameScreenTest, LeavingTheScreenReleasesItsHolds) {
  GameScreen* s = Open(10101);
  ASSERT_NE(s, nullptr);
  s->SetItemEffect(ActorBase::ObjectType::power_up, true, false);
  s->SetItemEffect(ActorBase::ObjectType::power_up, false, false);
  s->CameraShake(0.5f);
  s->Pause();
  Step();
  EXPECT_EQ(Time::timeScale(), 0);
  ScreenManager::Instance()->Set(ScreenState::Lobby);
  Step(30);
  EXPECT_EQ(Time::timeScale(), 1);
}

// The built-in player answers the run's boxes by their rules: the pause box
// "no" (PLAY: the run goes on), the review question "no" (the run ends, no
// browser opens).
TEST_F(GameScreenTest, AutoplayAnswersThePauseBoxAndTheReviewQuestion) {
  AccountManager::Instance()->Initialize();
  GameScreen* s = Open(BattleManager::ReviewStage);
  ASSERT_NE(s, nullptr);
  Key(::Key::Escape);
  ASSERT_TRUE(s->IsPaused());
  AutoMenuPlayer::Install(*engine);  // after Key(), which replaces the input hook
  UIMsgBox* box = AutoMsgBoxAnswer::OpenBox();
  ASSERT_NE(box, nullptr);
  const AutoMsgBoxAnswer::Rule* rule = AutoMsgBoxAnswer::RuleFor(*box);
  ASSERT_NE(rule, nullptr);
  EXPECT_STREQ(rule->name, "pause");
  EXPECT_TRUE(StepUntil([&] { return !s->IsPaused(); }, 2));
  EXPECT_TRUE(battle()->IsRunning());

  s->PopupBattleResult({100, 10, 0, 50}, true);
  auto* result = popups()->GetPopup<Popup_BattleResult>(PopupType::BattleResult);
  ASSERT_NE(result, nullptr);
  result->OnClose();
  ASSERT_TRUE(StepUntil([&] { return AutoMsgBoxAnswer::OpenBox() != nullptr; }, GameScreen::ClearEventSeconds + 1));
  rule = AutoMsgBoxAnswer::RuleFor(*AutoMsgBoxAnswer::OpenBox());
  ASSERT_NE(rule, nullptr);
  EXPECT_STREQ(rule->name, "review");
  EXPECT_FALSE(rule->yes);
  EXPECT_TRUE(StepUntil([&] { return !battle()->IsRunning(); }, 3));
}

// The revive advertisement closed before its end: no reward, one life gone,
// the offer again; by the provider, or by the back key half a second in
// (the advertisement takes it: no pause box opens beneath it).
TEST_F(GameScreenTest, AdvertisementClosedEarlyCostsALife) { ClosedEarlyCostsALife("close-early", false); }

TEST_F(GameScreenTest, BackKeyClosesTheAdvertisementEarly) { ClosedEarlyCostsALife("fill", true); }

}  // namespace

// The same screen drawn: the art the run's templates name is made at its own
// size while the screen loads, so its first draw rasterises nothing.
class GameScreenArtTest : public GameScreenTest {
 protected:
  void Configure(EngineOptions&) override {}
  void SetUp() override {
    GameScreenTest::SetUp();
    LoadTable("costumeFile", TableManager::Instance()->costumeList);
    LoadTable("game_parameterFile", TableManager::Instance()->game_parameterList);
  }
};

TEST_F(GameScreenArtTest, LoadStepRasterisesTheRunsArt) {
  battle()->SetCurrentStageIndex(10101);
  battle()->SetNextRunSeed(7);
  ScreenManager::Instance()->Set(ScreenState::Game);
  ASSERT_TRUE(StepUntil([&] { return battle()->IsRunning(); }, 5));
  const std::vector<std::string> art = StageArt::Collect(10101);
  EXPECT_GT(art.size(), 50u);
  // A costume's parts are named by its skeleton file, not by the template.
  EXPECT_NE(std::find(art.begin(), art.end(), "Char/Costume/default/Body"), art.end());
  const int afterLoad = TextureCache::rasterCount();
  for (const std::string& path : art) EXPECT_NE(TextureCache::Get(path), nullptr) << path;
  EXPECT_EQ(TextureCache::rasterCount(), afterLoad);
}
