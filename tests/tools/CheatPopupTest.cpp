// The cheat popup on the real engine: its template's buttons and text
// fields, each operation checked on the account, the stored record and
// the run; and the F12 key that opens it only when asked for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../screens/ScreensFixture.h"
#include "account/AccountManager.h"
#include "account/MissionManager.h"
#include "account/ServerUserData.h"
#include "core/LaunchOptions.h"
#include "lobby/Popup_Setting.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "tools/CheatHotkey.h"
#include "tools/Popup_Cheat.h"
#include "ui/UIPopupManager.h"

namespace {

// Drives the cheat popup through its own buttons and text fields on a running engine and compares
// the account, the saved record and the run before and after. Tests queue text and keys in the
// fixture, a frame input hook hands them to the engine on the next step, and the popup's callback
// raises a shared counter. Most operations are rows of one table, replayed from a fresh saved
// record; the remaining tests cover observer mode, text entry, focus and the ways to open the
// popup. Popups open and close over several frames, so each check must follow enough steps.
constexpr int NormalStage = 10101;  // difficulty 1: the chain of normal clears names it
constexpr int HardStage = 20101;    // difficulty 0: the chain of hard clears names it
constexpr int TutorialStage = 1;

class CheatPopupTest : public ScreensFixture {
 protected:
  void AddTestRows(TableManager& t) override {
    // What a run reads beyond the account's tables.
    LoadTable("stage_balanceFile", t.stage_balanceList);
    LoadTable("patternFile", t.patternList);
    LoadTable("stage_rewardFile", t.stage_rewardList);
    LoadTable("costume_nameFile", t.costume_nameList);
    LoadTable("costumeFile", t.costumeList);
    LoadTable("soundFile", t.soundList);
  }
  // The base set-up comes first because the calls after it use the engine.
  void SetUp() override {
    ScreensFixture::SetUp();
    Game::InstallSystems(*engine, Game::Physics);
    PhysicsLayers::DefineGameLayers();
    Camera::EnsureMain();
    // Typed text and keys reach the frame as the window's events do.
    engine->AddFrameInput([this](uint64_t) {
      if (!typing.empty()) Input::TypeText(typing);
      typing.clear();
      // Keys from the last frame go up before new ones go down, so a queued key stays down for
      // exactly one frame. With the two loops swapped, a key would be released in the frame that
      // pressed it. This is why tests step two frames per key.
      for (Key k : releasing) Input::ReleaseKey(k);
      releasing.clear();
      for (Key k : pressing) {
        Input::PressKey(k);
        releasing.push_back(k);
      }
      pressing.clear();
    });
  }
  void TearDown() override {
    if (BattleManager::IsInstanceExists()) BattleManager::Instance()->TermiateBattle();
    Step(2);
    // The launch options outlive a test, and the settings test ends with this flag on, so it is
    // cleared here for whatever runs next.
    LaunchOptions::Get().dev = false;
    ScreensFixture::TearDown();
  }

  // Returns null after a recorded failure, since a fatal assertion cannot be used in a function
  // that returns a value; callers must check the pointer. The 20 frames let the popup finish
  // opening before anything is pressed.
  Popup_Cheat* Open() {
    auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_Cheat>(PopupType::Cheat);
    EXPECT_NE(popup, nullptr);
    if (popup) popup->Set([this] { ++callbacks; });
    Step(20);
    return popup;
  }
  // Not a plain query: it runs 30 frames first, so a popup that is closing has gone by the time it
  // is asked about. Those frames also deliver any queued keys, which the F12 test relies on.
  bool IsOpen() {
    Step(30);
    return UIPopupManager::Instance()->IsShow(PopupType::Cheat);
  }
  static GameObject* Child(Component* popup, const std::string& path) {
    Transform* t = popup->gameObject()->transform()->Find(path.c_str());
    return t ? t->gameObject() : nullptr;
  }
  // Clicks the field, types `text` a frame later and ends the edit with Enter.
  void Type(Component* popup, const std::string& path, const std::string& text) {
    GameObject* obj = Child(popup, path);
    ASSERT_NE(obj, nullptr) << path;
    auto* field = obj->GetComponent<InputField>();
    ASSERT_NE(field, nullptr) << path;
    field->ActivateInputField();
    typing = text;
    Step();
    pressing.push_back(Key::Enter);
    // Enter goes down in the first of these frames and up in the second, so it is not still held
    // when the next action starts.
    Step(2);
    EXPECT_FALSE(field->isFocused()) << path;
  }
  // Calls the button directly instead of sending a pointer event, then gives the result one frame.
  // A failed assertion leaves only this helper; the calling test carries on.
  void Press(Component* popup, const std::string& path) {
    GameObject* obj = Child(popup, path);
    ASSERT_NE(obj, nullptr) << path;
    Button* button = obj->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
    Step();
  }
  void StartRun() {
    BattleManager* battle = BattleManager::Instance();
    battle->SetCurrentStageIndex(NormalStage);
    battle->SetNextRunSeed(1);
    battle->InitializeBattle([] {});
    // Turns the start delay from seconds into frames at 60 a second, with two to spare, so the run
    // exists when this returns.
    Step(int(BattleManager::BattleStartDelay * 60) + 2);
    ASSERT_NE(BattleManager::CurrentRun(), nullptr);
  }
  // Parses the saved text rather than asking the account, so it shows only what was really
  // written. A change made in memory but not saved does not appear here.
  static ServerUserData Stored() {
    ServerUserData out;
    std::string error;
    EXPECT_TRUE(ServerUserData::FromJson(Prefs::GetString(AccountManager::PrefUserData), out, error)) << error;
    return out;
  }
  static int StoredDistance(int stageId) {
    // The loop's reference to a member of the returned record keeps that whole temporary alive
    // until the loop ends.
    for (const auto& s : Stored().user_data.stages)
      if (s.stage_id == stageId) return s.cur_dist;
    // Tells a stage with no saved entry apart from one saved with distance 0.
    return -1;
  }
  static int MissionCount(MissionManager::MissionType type) {
    const ServerUserData::Mission* m = AccountManager::Instance()->FindMission(int(type));
    // A missing mission gives -1, so the cases that expect 0 also prove that the entry exists.
    return m ? m->count : -1;
  }

  // Handed over whole in the next frame, then cleared.
  std::string typing;
  // Keys that go down in the next frame, and keys that are down now and go up in it.
  std::vector<Key> pressing, releasing;
  // Adds up over every popup opened in a test; the case loop sets it back to 0 itself.
  int callbacks = 0;
};

// What each case leaves behind, compared with what it started from.
struct Before {
  std::string stored;  // the stored record
  int tokens[7] = {};  // coin, gem_1 ... gem_6
};

// The order is shared with the snapshot's token array, and a gem's number is also its index, so
// gem_3 must stay at 3.
const char* const TokenNames[] = {"coin", "gem_1", "gem_2", "gem_3", "gem_4", "gem_5", "gem_6"};

struct CheatCase {
  const char* name;
  bool inRun;                                                // a run is going on
  std::vector<std::pair<const char*, const char*>> typed;  // field path, text
  // Null for the gem rows, whose button path is built from the name.
  const char* button;
  bool staysOpen;
  bool callsBack;
  // May be null when the open state and the callback count say enough.
  std::function<void(const Before&)> check;
};

// Checks all seven tokens, so an amount credited to the wrong one fails too. An index of -1
// matches none of them and demands that every token is unchanged.
void TokensAdded(const Before& b, int index, int amount) {
  AccountManager* account = AccountManager::Instance();
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(account->GetToken(TokenNames[i]), b.tokens[i] + (i == index ? amount : 0)) << TokenNames[i];
  EXPECT_EQ(Prefs::GetString(AccountManager::PrefUserData), b.stored) << "adding tokens saves nothing";
}

// Needs the fresh record each case starts from: both stages must have an entry, and their distance
// must begin at 0.
void NothingChanged(const Before& b) {
  TokensAdded(b, -1, 0);
  EXPECT_EQ(AccountManager::Instance()->FindStage(NormalStage)->cur_dist, 0);
  EXPECT_EQ(AccountManager::Instance()->FindStage(HardStage)->cur_dist, 0);
}

TEST_F(CheatPopupTest, EachOperationDoesWhatItSaysAndNoMore) {
  using MT = MissionManager::MissionType;
  // Refused input keeps the popup open and calls nothing back. Numbers must be whole: "10101x"
  // fails on its last letter, and "5e2" is not taken as 500, while blanks around " 20101 " are
  // accepted.
  std::vector<CheatCase> cases = {
      {"coins", false, {}, "Panel/BtnCoin", false, true,
       [](const Before& b) { TokensAdded(b, 0, Popup_Cheat::CoinCheat); }},
      {"close", false, {}, "Panel/BtnClose", false, true, NothingChanged},
      {"normal stage cleared", false, {{"Panel/StageInput", "10101"}}, "Panel/BtnClearStage", false, false,
       [](const Before&) {
         EXPECT_EQ(AccountManager::Instance()->FindStage(NormalStage)->cur_dist, Popup_Cheat::ClearStageDistance);
         EXPECT_EQ(StoredDistance(NormalStage), Popup_Cheat::ClearStageDistance) << "saved";
         EXPECT_EQ(MissionCount(MT::normal_stage_clear), 1) << "the first clear counts";
         EXPECT_EQ(MissionCount(MT::hard_stage_clear), 0);
       }},
      {"hard stage cleared", false, {{"Panel/StageInput", " 20101 "}}, "Panel/BtnClearStage", false, false,
       [](const Before&) {
         EXPECT_EQ(StoredDistance(HardStage), Popup_Cheat::ClearStageDistance);
         EXPECT_EQ(MissionCount(MT::hard_stage_clear), 1);
         EXPECT_EQ(MissionCount(MT::normal_stage_clear), 0);
       }},
      {"stage without an entry", false, {{"Panel/StageInput", "99999"}}, "Panel/BtnClearStage", false, false,
       NothingChanged},
      {"tutorial stage has no entry", false, {{"Panel/StageInput", "1"}}, "Panel/BtnClearStage", false, false,
       [](const Before& b) {
         NothingChanged(b);
         EXPECT_EQ(AccountManager::Instance()->FindStage(TutorialStage), nullptr);
       }},
      {"stage not a number", false, {{"Panel/StageInput", "10101x"}}, "Panel/BtnClearStage", true, false,
       NothingChanged},
      {"stage never typed", false, {}, "Panel/BtnClearStage", true, false, NothingChanged},
      {"mission", false, {{"Panel/MissionInput", "1501"}}, "Panel/BtnClearMission", false, false,
       [](const Before& b) {
         NothingChanged(b);
         EXPECT_EQ(MissionCount(MT::normal_stage_clear), 0);
       }},
      {"mission not a number", false, {{"Panel/MissionInput", "one"}}, "Panel/BtnClearMission", true, false,
       NothingChanged},
      {"jump", true, {{"Panel/JumpInput", "500"}}, "Panel/BtnJump", false, true,
       [](const Before&) { EXPECT_GE(BattleManager::Instance()->CurrentDistance(), 500.0f); }},
      {"jump not a number", true, {{"Panel/JumpInput", "5e2"}}, "Panel/BtnJump", true, false,
       [](const Before&) { EXPECT_LT(BattleManager::Instance()->CurrentDistance(), 100.0f); }},
      {"jump backwards", true, {{"Panel/JumpInput", "-20"}}, "Panel/BtnJump", true, false, nullptr},
      {"jump outside a run", false, {{"Panel/JumpInput", "500"}}, "Panel/BtnJump", true, false, NothingChanged},
      {"observer outside a run", false, {}, "Panel/BtnObserver", true, false, NothingChanged},
  };
  for (int gem = 1; gem <= 6; ++gem)
    cases.push_back({TokenNames[gem], false, {}, nullptr, false, true,
                     [gem](const Before& b) { TokensAdded(b, gem, Popup_Cheat::GemCheat); }});

  for (const CheatCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player each time, saved as the game saves it.
    AccountManager::Instance()->ReplaceRecord(ServerUserData{});
    // Without this save the stored text would still be the previous case's, and the comparison
    // would start from the wrong record.
    AccountManager::Instance()->LocalSaveData();
    // Started before the snapshot, so anything the start of a run changes is part of the baseline.
    if (c.inRun) StartRun();
    Before before;
    before.stored = Prefs::GetString(AccountManager::PrefUserData);
    for (int i = 0; i < 7; ++i) before.tokens[i] = AccountManager::Instance()->GetToken(TokenNames[i]);
    callbacks = 0;

    Popup_Cheat* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (auto [path, text] : c.typed) Type(popup, path, text);
    // Drops the four characters of "gem_": "gem_3" leaves "3" and gives "Panel/BtnGem3".
    std::string button = c.button ? c.button : "Panel/BtnGem" + std::string(c.name).substr(4);
    Press(popup, button);
    // Comes before the other checks because it also runs the frames in which the operation and the
    // closing take effect.
    EXPECT_EQ(IsOpen(), c.staysOpen);
    EXPECT_EQ(callbacks, c.callsBack ? 1 : 0);
    if (c.check) c.check(before);

    UIPopupManager::Instance()->HideAll();
    Step(30);
    if (c.inRun) {
      // Ends the run so that later cases marked as outside a run really are.
      BattleManager::Instance()->TermiateBattle();
      Step(2);
    }
  }
}

// The player passes through everything, and a second press ends it.
TEST_F(CheatPopupTest, ObserverSwitchesEveryAreaOfThePlayerBothWays) {
  StartRun();
  Actor* player = BattleManager::Instance()->Player();
  ASSERT_NE(player, nullptr);
  auto areas = player->gameObject()->GetComponentsInChildren<BoxCollider2D>(true);
  ASSERT_FALSE(areas.empty());
  const bool first = areas.front()->enabled();
  // A mixed start: every area follows the first one's opposite.
  if (areas.size() > 1) areas.back()->SetEnabled(!first);
  // One press must give all areas the same state, not flip each one. If the first is on and the
  // last off, the first press turns all off and the second turns all on; flipping each would leave
  // them mixed.
  for (bool expected : {!first, first}) {
    Popup_Cheat* popup = Open();
    ASSERT_NE(popup, nullptr);
    Press(popup, "Panel/BtnObserver");
    EXPECT_FALSE(IsOpen());
    // The counter is not reset between passes, so it reads 1 after the first press and 2 after the
    // second.
    EXPECT_EQ(callbacks, expected == first ? 2 : 1);
    for (BoxCollider2D* area : player->gameObject()->GetComponentsInChildren<BoxCollider2D>(true))
      EXPECT_EQ(area->enabled(), expected) << area->gameObject()->name();
  }
}

// A stage the player has already gone farther in keeps its distance.
TEST_F(CheatPopupTest, ClearingAStageNeverLowersItsBestDistance) {
  AccountManager::Instance()->ReplaceRecord(ServerUserData{});
  AccountManager::Instance()->SetStageDistance(NormalStage, 20000);
  // Reports success although the distance stays at 20000, so the result does not tell whether
  // anything was raised.
  ASSERT_TRUE(Popup_Cheat::ClearStage(NormalStage));
  EXPECT_EQ(StoredDistance(NormalStage), 20000);
}

// Text fields: typing, Backspace over a multi-byte letter, the limit.
TEST_F(CheatPopupTest, TextFieldTakesTypedTextUpToItsLimit) {
  Popup_Cheat* popup = Open();
  ASSERT_NE(popup, nullptr);
  InputField* field = popup->stageInput;
  ASSERT_NE(field, nullptr);
  field->ActivateInputField();
  typing = "12é";
  Step();
  EXPECT_EQ(field->text(), "12é");
  // The last letter takes two bytes in UTF-8, and one Backspace must remove both or a broken
  // character would remain.
  pressing.push_back(Key::Backspace);
  Step(2);
  EXPECT_EQ(field->text(), "12");
  // Twelve more characters after "12" would make fourteen; the field keeps the first nine.
  typing = "345678901234";
  Step();
  EXPECT_EQ(field->text(), "123456789") << "nine characters at most";
  EXPECT_TRUE(popup->stageString.empty()) << "copied only when the edit ends";
  // Ending the edit without Enter must copy the text as well.
  field->DeactivateInputField();
  EXPECT_EQ(popup->stageString, "123456789");
}

// Keys typed into a field are text: the menus' focus ring neither moves nor
// presses the control it is on.
TEST_F(CheatPopupTest, TypingIntoAFieldPressesNoFocusedControl) {
  AccountManager::Instance()->ReplaceRecord(ServerUserData{});
  Popup_Cheat* popup = Open();
  ASSERT_NE(popup, nullptr);
  FocusNavigation* focus = FocusNavigation::Instance();
  ASSERT_NE(focus, nullptr);
  pressing.push_back(Key::Down);
  Step(2);
  Selectable* focused = focus->focused();
  ASSERT_NE(focused, nullptr) << "a direction key focuses a control";
  // The ring has to be on another control, or a key leaking through to it could not be told from
  // typing.
  ASSERT_NE(dynamic_cast<InputField*>(focused), popup->stageInput);
  const int coins = AccountManager::Instance()->GetToken("coin");

  popup->stageInput->ActivateInputField();
  Step();
  for (Key k : {Key::S, Key::Space, Key::W}) {
    pressing.push_back(k);
    Step(2);
  }
  EXPECT_EQ(focus->focused(), focused) << "the ring stayed where it was";
  EXPECT_TRUE(popup->stageInput->isFocused());
  // Runs 30 more frames, so a press that closes the popup with a delay would show up as well.
  EXPECT_TRUE(IsOpen()) << "nothing was pressed";
  EXPECT_EQ(AccountManager::Instance()->GetToken("coin"), coins);
  EXPECT_EQ(callbacks, 0);
}

// F12 opens and closes the popup only when the developer tools are on.
TEST_F(CheatPopupTest, F12OpensThePopupOnlyWithDev) {
  EXPECT_EQ(CheatHotkey::InstallIfWanted(false), nullptr);
  pressing.push_back(Key::F12);
  EXPECT_FALSE(IsOpen()) << "without --dev F12 does nothing";

  ASSERT_NE(CheatHotkey::InstallIfWanted(true), nullptr);
  pressing.push_back(Key::F12);
  EXPECT_TRUE(IsOpen());
  // The earlier F12 was released during the frames of the check above, so this counts as a new
  // press.
  pressing.push_back(Key::F12);
  EXPECT_FALSE(IsOpen());
}

// The settings popup's developer button shows, and opens the cheat popup,
// only with --dev.
TEST_F(CheatPopupTest, SettingsDeveloperButtonOnlyWithDev) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "no --dev");
    // Set before the popup is shown, so that it opens with the flag already in place.
    LaunchOptions::Get().dev = dev;
    auto* settings = UIPopupManager::Instance()->ShowPopup<Popup_Setting>(PopupType::Setting);
    ASSERT_NE(settings, nullptr);
    Step(20);
    GameObject* button = Child(settings, "Panel/BtnCheat");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->activeInHierarchy(), dev);
    // Called directly even while the button is hidden, so the handler itself has to refuse when
    // the flag is off.
    settings->OnSelectedCheat();
    EXPECT_EQ(IsOpen(), dev);
    EXPECT_TRUE(UIPopupManager::Instance()->IsShow(PopupType::Setting)) << "the settings stay open beneath";
    UIPopupManager::Instance()->HideAll();
    Step(30);
  }
}

}  // namespace
