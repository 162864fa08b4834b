/*
 * Plays the lobby's lucky boxes from the drop to the payment, with presses sent through the
 * engine's input, so the camera, hit areas and press order take part. A test opens a lobby past
 * its tutorial, fixes the drop parameters, touches the character until a box falls and taps that
 * box. The coin balance, the count of popped boxes and the pool then tell whether it was paid and
 * returned. Advertisement boxes go on through the gift popup and a scripted service, whose reports
 * the tests fire by hand. The last tests cover the timers that offer the house and costume boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "../services/ScriptedAdService.h"
#include "account/AccountManager.h"
#include "core/GameObjectExtensions.h"
#include "lobby/LobbyBoxes.h"
#include "lobby/LobbyScreen.h"
#include "lobby/LuckboxLabel.h"
#include "lobby/LuckyBoxProcess.h"
#include "lobby/PopupItem.h"
#include "lobby/Popup_AdsBox.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "resources/InstanceManager.h"
#include "services/AdsManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIPopupManager.h"

namespace {

constexpr int CoinGroup = 1103;  // one item: 50 coins
// Given to the box kind a test does not expect, so a box of the wrong kind pays nothing and the
// coin check fails.
constexpr int EmptyGroup = 9999;  // no rows

class LobbyBoxesTest : public LobbyFixture {
 protected:
  // The lobby past its tutorial (the house has a level), with no coins.
  LobbyScreen* OpenLobby() {
    // The record has to be stored before Initialize, which loads it. Without a house level the
    // lobby would open in its tutorial.
    Prefs::SetString(AccountManager::PrefUserData, R"({"user_data":{"house":{"part_lv_1":1}}})");
    AccountManager::Instance()->Initialize();
    Camera::EnsureMain();  // the game's camera, as the boot routine makes it
    return LobbyFixture::OpenLobby();
  }
  // Every completed touch drops a box; every `interval`-th is an advertisement box.
  void Parameters(int normalGroup, int adsGroup, int interval = 99) {
    // Starts from the current row, so fields not named here keep their values. Equal min and max
    // leave no room for chance: 1 and 1 give a box on each touch, 3 and 3 on the third. The
    // default interval of 99 is far more than the boxes a test drops, so an advertisement box
    // comes only when a test asks for it.
    game_parameterRow p = LuckyBoxProcess::Instance()->Parameter();
    p.luckybox_min = p.luckybox_max = 1;
    p.luckybox_interval = interval;
    p.luckybox_wait_count = 5;
    p.luckybox_touch_delay = 0.15f;
    p.luckybox_normal = normalGroup;
    p.luckybox_ads = adsGroup;
    LuckyBoxProcess::Instance()->SetParameter(p);
  }
  // A touch at a world point, through the engine's input as a player's.
  void TapWorld(Vec3 world) {
    // Press and release go in separate engine steps, so the game sees a press that lasts from one
    // frame to the next. The screen point is captured by value because the callback runs later,
    // inside Step. The callback is cleared at the end, or the release would be sent again on later
    // frames.
    const Vec3 screen = Camera::main()->WorldToScreenPoint(world);
    engine->onFrameInput = [screen](uint64_t) { Input::PointerDown({screen.x, screen.y}); };
    engine->Step();
    engine->onFrameInput = [screen](uint64_t) { Input::PointerUp({screen.x, screen.y}); };
    engine->Step();
    engine->onFrameInput = nullptr;
  }
  // A touch on the character's touch area, as a player's.
  void TouchPlayer() {
    TapWorld({0, -1.2f, 0});
    StepSeconds(0.2f);  // past the touch delay
  }
  static int Coin() { return AccountManager::Instance()->Coin(); }
  // True while the pool has the object handed out. Null counts as not out, so a true result also
  // proves that the box exists.
  static bool Out(GameObject* go) { return go && InstanceManager::Instance()->IsActivated(go); }
  static bool EffectPlaying() {
    GameObject* fx = Scene::Active()->Find("ef_Crash_item");
    return fx && fx->activeInHierarchy();
  }
};

// Both cases run in one lobby, so the balance grows from 0 to 50 and then to 100. The shadow is
// expected only under a landed box, which is why it is compared with the same flag as Landed.
TEST_F(LobbyBoxesTest, ATapOnABoxPaysAlsoBeforeItHasLanded) {
  struct Case {
    const char* name;
    float tapAfter;  // seconds after the drop
    bool landed;
  };
  const Case cases[] = {{"mid-fall", 0.25f, false}, {"landed", 1.5f, true}};
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  Parameters(CoinGroup, EmptyGroup);
  int coins = Coin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchPlayer();
    std::vector<GameObject*> boxes = lobby->Boxes()->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    GameObject* box = boxes[0];
    EXPECT_EQ(LuckyBoxProcess::Instance()->PopBoxCount(), 1);
    // TouchPlayer has already waited 0.2 s after the drop, so that part is taken off: mid-fall
    // steps 0.05 s more, landed 1.3 s more.
    StepSeconds(c.tapAfter - 0.2f);
    auto* item = box->GetComponent<PopupItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Landed(), c.landed);
    EXPECT_EQ(GameObjectExtensions::FindByName(box, "shadow")->activeSelf(), c.landed);
    TapWorld(box->transform()->position());
    // The macro evaluates its arguments once, so the expected balance rises by exactly 50 for each
    // case and carries over to the next.
    EXPECT_EQ(Coin(), coins += 50);
    EXPECT_EQ(LuckyBoxProcess::Instance()->PopBoxCount(), 0);
    EXPECT_FALSE(Out(box));
    EXPECT_TRUE(lobby->Boxes()->Boxes().empty());
    EXPECT_TRUE(EffectPlaying());
    auto* label = Scene::Active()->FindObjectOfType<LuckboxLabel>();
    ASSERT_NE(label, nullptr);
    StepSeconds(2);  // the label goes back to the pool
  }
}

// Box and character share the pressed point here, and one press must count for only one of them.
// The balance shows that the box took it, and the touch count shows that the character did not.
TEST_F(LobbyBoxesTest, ABoxLyingOnTheCharacterTakesTheTouch) {
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  Parameters(CoinGroup, EmptyGroup);
  game_parameterRow p = LuckyBoxProcess::Instance()->Parameter();
  // Three touches for one box keep the touch count meaningful: it is back at 0 after the drop, and
  // a press that reached the character would make it 1 without dropping another box.
  p.luckybox_min = p.luckybox_max = 3;
  LuckyBoxProcess::Instance()->SetParameter(p);
  for (int i = 0; i < 3; ++i) TouchPlayer();
  ASSERT_EQ(lobby->Boxes()->Boxes().size(), 1u);
  GameObject* box = lobby->Boxes()->Boxes()[0];
  StepSeconds(1.5f);
  box->transform()->SetPosition({0, -1.2f, 0});  // on the character's touch area
  TapWorld({0, -1.2f, 0});
  EXPECT_EQ(Coin(), 50);
  EXPECT_EQ(LuckyBoxProcess::Instance()->TouchCount(), 0) << "the press was the box's, not a touch";
  // With the box gone, the same point reaches the character again.
  TouchPlayer();
  EXPECT_EQ(LuckyBoxProcess::Instance()->TouchCount(), 1);
}

// Both kinds draw from the group without rows, so the tap finds no item to pay. The effect still
// plays and the box leaves, but there is no label because there is no amount to show.
TEST_F(LobbyBoxesTest, AnItemWithoutARowPaysNothingButTheEffectPlays) {
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  Parameters(EmptyGroup, EmptyGroup);
  TouchPlayer();
  ASSERT_EQ(lobby->Boxes()->Boxes().size(), 1u);
  GameObject* box = lobby->Boxes()->Boxes()[0];
  StepSeconds(1.5f);
  TapWorld(box->transform()->position());
  EXPECT_EQ(Coin(), 0);
  EXPECT_TRUE(EffectPlaying());
  EXPECT_EQ(Scene::Active()->FindObjectOfType<LuckboxLabel>(), nullptr);
  // Gone from the screen, yet still counted: it paid nothing.
  EXPECT_FALSE(Out(box));
  EXPECT_EQ(LuckyBoxProcess::Instance()->PopBoxCount(), 1);
}

// Reward and closing may arrive in either order, and either may arrive twice; the payment must
// still come once. In "crcr" the first c pays nothing yet, the first r completes the pair, and the
// second pair must add nothing. A closing without a reward pays 0 and leaves the box counted.
TEST_F(LobbyBoxesTest, AnAdvertisementBoxPaysOnceWhateverTheOrderOfTheReports) {
  struct Case {
    const char* reports;  // r = reward, c = closed
    int paid;
  };
  const Case cases[] = {{"rc", 50}, {"cr", 50}, {"rrcc", 50}, {"crcr", 50}, {"c", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reports);
    // Installed before AdsManager is initialized, and again for each case: the check for exactly
    // one shown advertisement needs a list without the earlier cases' entries.
    ScriptedAdService* service = ScriptedAdService::Install();
    AdsManager::Instance()->Initialize(0);
    LobbyScreen* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    Parameters(EmptyGroup, CoinGroup, 1);  // every box an advertisement box
    const int coins = Coin();
    TouchPlayer();
    ASSERT_EQ(lobby->Boxes()->Boxes().size(), 1u);
    GameObject* box = lobby->Boxes()->Boxes()[0];
    StepSeconds(1.5f);
    TapWorld(box->transform()->position());
    // The box left the screen for the gift popup; nothing is paid before the advertisement.
    EXPECT_FALSE(Out(box));
    auto* popup = UIPopupManager::Instance()->GetPopup<Popup_AdsBox>(PopupType::AdsBox);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Coin(), coins);
    popup->OnWatchAds();
    ASSERT_EQ(service->shown.size(), 1u);
    EXPECT_EQ(service->shown[0].unitId, "house/luckybox");
    for (const char* r = c.reports; *r; ++r) {
      AdEvents& ev = *service->shown[0].events;
      if (*r == 'r') ev.OnUserEarnedReward();
      if (*r == 'c') ev.OnAdClosed();
      // A frame passes between two reports, so they are handled as separate events and not as one
      // batch.
      Step();
    }
    Step(2);
    EXPECT_EQ(Coin(), coins + c.paid);
    EXPECT_EQ(LuckyBoxProcess::Instance()->PopBoxCount(), c.paid ? 0 : 1);
    // Leaving returns the boxes of this case to the pool, so the next lobby starts without them.
    lobby->OnExit();
    Step(2);
  }
}

TEST_F(LobbyBoxesTest, TheHouseAndCostumeBoxesRunTheirOwnAdvertisement) {
  struct Case {
    int type;
    const char* unit;
  };
  const Case cases[] = {{1, "house/housing_box"}, {2, "house/costume_box"}};
  ScriptedAdService* service = ScriptedAdService::Install();
  AdsManager::Instance()->Initialize(0);
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  Parameters(EmptyGroup, CoinGroup);
  LuckyBoxProcess* process = LuckyBoxProcess::Instance();
  int coins = Coin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    LobbyBoxes* boxes = lobby->Boxes();
    // Stands in for the lobby's own callback: a tap hands the type and the box to RunAds, and the
    // type decides which advertisement unit is shown.
    auto cb = [boxes](int type, GameObject* go) { boxes->RunAds(type, go); };
    GameObject* box = c.type == 1 ? process->RunGoltangBox(cb, 1) : process->RunCostumeBox(cb, 2);
    ASSERT_NE(box, nullptr);
    StepSeconds(0.8f);
    TapWorld(box->transform()->position());
    auto* popup = UIPopupManager::Instance()->GetPopup<Popup_AdsBox>(PopupType::AdsBox);
    ASSERT_NE(popup, nullptr);
    popup->OnWatchAds();
    // One service serves both cases, so its list grows and the latest entry is the one to check.
    ASSERT_FALSE(service->shown.empty());
    EXPECT_EQ(service->shown.back().unitId, c.unit);
    service->shown.back().events->OnUserEarnedReward();
    service->shown.back().events->OnAdClosed();
    Step(2);
    EXPECT_EQ(Coin(), coins += 50);
  }
}

TEST_F(LobbyBoxesTest, EachMenuRemovesTheOtherMenusAdvertisementBox) {
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  LobbyBoxes* lb = lobby->Boxes();
  LuckyBoxProcess* process = LuckyBoxProcess::Instance();
  // Starting the timer is a matter of chance, so it is rolled until it runs. The bound of 200 ends
  // the loop even if it never would.
  for (int i = 0; i < 200 && !lb->HousingTimerRunning(); ++i) lb->StartHousingTimer();
  GameObject* goltang = process->RunGoltangBox(nullptr, 1);

  // The costume menu: the house box and its timer go; the costume box may come.
  for (int i = 0; i < 200 && !lb->CostumeTimerRunning(); ++i) lb->OnMenuChanged(2, true);
  EXPECT_FALSE(lb->HousingTimerRunning());
  EXPECT_FALSE(Out(goltang));
  ASSERT_TRUE(lb->CostumeTimerRunning());
  StepSeconds(4.1f);
  GameObject* costumeBox = process->CostumeBox();
  EXPECT_TRUE(Out(costumeBox));

  // Back to main: the costume box goes, and during the tutorial none starts.
  lb->OnMenuChanged(0, true);
  EXPECT_FALSE(Out(costumeBox));
  EXPECT_EQ(process->CostumeBox(), nullptr);
  // With a chance of at least one in 4 per roll, 50 misses in a row would happen less than once in
  // a million runs, so a timer that ignored the tutorial flag would show up here.
  for (int i = 0; i < 50; ++i) lb->OnMenuChanged(2, false);
  EXPECT_FALSE(lb->CostumeTimerRunning());
}

TEST_F(LobbyBoxesTest, LeavingTheLobbyReturnsEveryBoxAndStopsTheTimers) {
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  Parameters(CoinGroup, CoinGroup);
  TouchPlayer();
  TouchPlayer();
  // A copy of the list: leaving empties the lobby's own, and these pointers are still needed to
  // ask the pool about each box.
  std::vector<GameObject*> boxes = lobby->Boxes()->Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  LobbyBoxes* lb = lobby->Boxes();
  // Both timers pending (a roll offers a box one time in 3 or 4).
  for (int i = 0; i < 200 && !lb->HousingTimerRunning(); ++i) lb->StartHousingTimer();
  for (int i = 0; i < 200 && !lb->CostumeTimerRunning(); ++i) lb->StartCostumeTimer();
  ASSERT_TRUE(lb->HousingTimerRunning() && lb->CostumeTimerRunning());
  GameObject* goltang = LuckyBoxProcess::Instance()->RunGoltangBox(nullptr, 1);
  ASSERT_TRUE(Out(goltang));

  lobby->OnExit();
  for (GameObject* box : boxes) EXPECT_FALSE(Out(box));
  EXPECT_TRUE(lb->Boxes().empty());
  EXPECT_FALSE(Out(goltang));
  EXPECT_FALSE(lb->HousingTimerRunning());
  EXPECT_FALSE(lb->CostumeTimerRunning());
  EXPECT_EQ(AdsManager::Instance()->HousingAdTime(), 0);
  EXPECT_EQ(AdsManager::Instance()->CostumeAdTime(), 0);
  // No box appears later either.
  StepSeconds(5);
  EXPECT_EQ(LuckyBoxProcess::Instance()->GoltangBox(), nullptr);
  EXPECT_EQ(LuckyBoxProcess::Instance()->CostumeBox(), nullptr);
}

}  // namespace
