/*
 * Checks what the lobby shows and allows in its main, housing and costume menus. Each test writes
 * a user record, opens the lobby and switches menus through OnValueChanged, as the menu buttons
 * would, then reads the public parts of the screen after a frame. The house level in the record
 * decides the start: at 0 the lobby opens in its three-step tutorial, and with one level it opens
 * free. The tutorial tests therefore depend on the order of their calls, because each step unlocks
 * the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "account/AccountManager.h"
#include "account/HousingImage.h"
#include "account/HousingManager.h"
#include "data/LocalString.h"
#include "lobby/HousingItem.h"
#include "lobby/LobbyBG.h"
#include "lobby/LobbyScreen.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollList.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "run/ActorCostume.h"
#include "screens/Popup_InGameTalkBox.h"
#include "ui/ScreenManager.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPopupManager.h"

namespace {

using Menu = LobbyScreen::Menu;

class LobbyMenuTest : public LobbyFixture {
 protected:
  // The costume menu and the character's clothes read these two tables, so they are loaded in
  // addition to the fixture's rows.
  void AddTestRows(TableManager& t) override {
    LoadTable("costumeFile", t.costumeList);
    LoadTable("costume_nameFile", t.costume_nameList);
  }
  // A record with these house levels (groups 1 ... 5) and balances.
  void Load(const std::string& house, const std::string& tokens = R"("coin":500)") {
    // Both arguments are pasted into the JSON as they are: comma-separated "key":value pairs
    // without braces. The default of 500 coins is enough for the one level-up a test buys.
    Prefs::SetString(AccountManager::PrefUserData,
                     R"({"user_data":{"user":{)" + tokens + R"(},"house":{)" + house + "}}}");
    AccountManager::Instance()->Initialize();
  }
  static bool On(const GameObject* obj) { return obj && obj->activeInHierarchy(); }
  // One flag for each main menu group, in the order housing, play, costume. The flags follow the
  // whole hierarchy, so a group under a hidden parent counts as off.
  static std::vector<bool> Groups(const LobbyScreen& lobby) {
    std::vector<bool> out;
    for (GameObject* g : lobby.mainMenuObj) out.push_back(On(g));
    return out;
  }
  // Null unless the popup is showing, so a test can check that the box has gone with the same
  // call.
  static Popup_InGameTalkBox* TalkBox() {
    return UIPopupManager::Instance()->IsShow(PopupType::InGameTalkBox)
               ? UIPopupManager::Instance()->GetPopup<Popup_InGameTalkBox>(PopupType::InGameTalkBox)
               : nullptr;
  }
  // Gives an empty text when there is no box or no label, so a comparison fails with a message
  // instead of a crash.
  static std::string TalkText() {
    Popup_InGameTalkBox* talk = TalkBox();
    return talk && talk->labelTalk ? talk->labelTalk->text() : "";
  }
};

constexpr const char* Upgraded = R"("part_lv_1":1)";

// What one menu must show. The content index follows goContents: 0 main, 1 housing, 2 costume.
struct MenuCase {
  Menu menu;
  int content;       // the one content root shown
  int background;    // LobbyBG variant
  bool house, score, pause, mainMenu, costumeBack, companions, shadow;
  Vec3 playerAt;
};

// In the housing menu the character is moved to a hidden position, so its place is checked in each
// menu along with the visible parts.
TEST_F(LobbyMenuTest, MenuSwitchShowsEachMenusParts) {
  const MenuCase cases[] = {
      {Menu::housing, 1, 0, true, true, true, true, false, false, false, LobbyScreen::PlayerHiddenPos},
      {Menu::costume, 2, 1, false, false, false, false, true, false, true, LobbyScreen::PlayerEquipLobbyPos},
      {Menu::main, 0, 0, true, true, true, true, false, true, true, LobbyScreen::PlayerMainLobbyPos},
  };
  Load(Upgraded);
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_EQ(lobby->goContents.size(), 3u);
  ASSERT_NE(lobby->Background(), nullptr);
  ASSERT_NE(lobby->PlayerRoot(), nullptr);
  for (const MenuCase& c : cases) {
    // Each case starts from the main menu, so its result does not depend on the case before it.
    lobby->OnValueChanged(int(Menu::main));
    lobby->OnValueChanged(int(c.menu));
    Step();
    const std::string name = "menu " + std::to_string(int(c.menu));
    EXPECT_EQ(lobby->menuState, c.menu) << name;
    // Exactly one root may be on: for the costume menu, root 2 is shown while 0 and 1 are off.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(On(lobby->goContents[size_t(i)]), i == c.content) << name << " root " << i;
    EXPECT_EQ(lobby->Background()->ShownBG(), c.background) << name;
    ASSERT_NE(HousingManager::Instance()->Image(), nullptr) << name;
    EXPECT_EQ(On(HousingManager::Instance()->Image()->gameObject()), c.house) << name;
    EXPECT_EQ(On(lobby->scoreUIRoot), c.score) << name;
    EXPECT_EQ(On(lobby->pauseUIRoot), c.pause) << name;
    EXPECT_EQ(On(lobby->mainMenuRoot), c.mainMenu) << name;
    EXPECT_EQ(On(lobby->goCostumeBack), c.costumeBack) << name;
    EXPECT_EQ(On(lobby->TobbinRoot()), c.companions) << name;
    EXPECT_EQ(On(lobby->TaviRoot()), c.companions) << name;
    EXPECT_EQ(On(lobby->Background()->bgShadow), c.shadow) << name;
    const Vec3 at = lobby->PlayerRoot()->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, c.playerAt.x) << name;
    EXPECT_FLOAT_EQ(at.y, c.playerAt.y) << name;
  }
}

// The costume menu dresses the character again on the way out: the new
// skeleton keeps the lobby's drawing scale, so the player is not drawn at
// the run's rig size afterwards.
TEST_F(LobbyMenuTest, ClosingTheCostumeMenuKeepsThePlayersSize) {
  Load(Upgraded);
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->PlayerCostume(), nullptr);
  ASSERT_NE(lobby->PlayerCostume()->SkeletonObject(), nullptr);
  const float before = lobby->PlayerCostume()->SkeletonObject()->transform()->localScale().x;
  lobby->OnValueChanged(int(Menu::costume));
  Step();
  lobby->OnCloseCharacter();
  Step();
  // The skeleton is asked for again and not kept from before, because dressing the character
  // replaces it.
  ASSERT_NE(lobby->PlayerCostume()->SkeletonObject(), nullptr);
  EXPECT_FLOAT_EQ(lobby->PlayerCostume()->SkeletonObject()->transform()->localScale().x, before);
  // A scale below 1 shows that the lobby really shrinks the character. At 1 the comparison above
  // could hold even if the scale were lost.
  EXPECT_LT(before, 1.0f);
}

// Searches the children too, since the animator may sit below the root, and passes null on for the
// caller's check.
Animator* AnimatorOf(GameObject* obj) { return obj ? obj->GetComponentInChildren<Animator>() : nullptr; }

// A touch plays the character's reaction once, then its idle loop again.
TEST_F(LobbyMenuTest, TouchedCharactersReactThenIdle) {
  Load(Upgraded);
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  const struct {
    const char* name;
    std::function<void()> touch;
    Animator* animator;
  } cases[] = {
      {"player", [lobby] { lobby->OnTouchPlayer(); }, lobby->PlayerCostume()->DefaultAnimator()},
      {"Tobbin", [lobby] { lobby->OnTouchCompanion(0); }, AnimatorOf(lobby->TobbinRoot())},
      {"Tavi", [lobby] { lobby->OnTouchCompanion(1); }, AnimatorOf(lobby->TaviRoot())},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.animator, nullptr) << c.name;
    EXPECT_EQ(c.animator->currentStateName(), "idle") << c.name;
    c.touch();
    // Two frames are enough for the touch state to begin, and the 120 frames below, 2 s, are
    // enough for it to play once and end.
    Step(2);
    EXPECT_EQ(c.animator->currentStateName(), "touch") << c.name;
    Step(120);
    EXPECT_EQ(c.animator->currentStateName(), "idle") << c.name << ": back after one play";
  }
  EXPECT_EQ(lobby->PlayerCostume()->DefaultAnimator()->GetInteger("idle_number"), 0);
}

// The character, companions, background and house image live outside the screen's own contents, so
// leaving must release them separately. The housing menu is opened first so that its five rows
// exist and their removal can be seen.
TEST_F(LobbyMenuTest, LeavingTheLobbyGivesItsWorldBack) {
  Load(Upgraded);
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  lobby->OnValueChanged(int(Menu::housing));
  Step();
  EXPECT_EQ(lobby->HousingRows().size(), 5u) << "one row per housing group";
  ScreenManager::Instance()->Set(ScreenState::Title);
  // The change of screen is not immediate; 60 frames let it finish before the lobby is asked what
  // it still holds.
  Step(60);
  EXPECT_EQ(lobby->PlayerRoot(), nullptr);
  EXPECT_EQ(lobby->Background(), nullptr);
  EXPECT_EQ(lobby->TobbinRoot(), nullptr);
  EXPECT_EQ(HousingManager::Instance()->Image(), nullptr);
  EXPECT_TRUE(lobby->HousingRows().empty());
}

struct BackCase {
  const char* name;
  Menu from;
  Menu expected;
  bool quitAsked;
};

// The main menu comes last because it opens the quit question, and the cases before it expect no
// message box to be showing.
TEST_F(LobbyMenuTest, BackKeyPerMenu) {
  const BackCase cases[] = {
      {"housing goes back to main", Menu::housing, Menu::main, false},
      {"costume goes back to main", Menu::costume, Menu::main, false},
      {"main asks whether to quit", Menu::main, Menu::main, true},
  };
  Load(Upgraded);
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  for (const BackCase& c : cases) {
    lobby->OnValueChanged(int(c.from));
    Step();
    Back();
    EXPECT_EQ(lobby->menuState, c.expected) << c.name;
    EXPECT_EQ(UIPopupManager::Instance()->IsShow(PopupType::MsgBox), c.quitAsked) << c.name;
    // The text is compared only in the case that asks to quit; for the others the check on IsShow
    // is enough.
    if (auto* box = UIPopupManager::Instance()->GetPopup<UIMsgBox>(PopupType::MsgBox); box && c.quitAsked)
      EXPECT_EQ(box->labelContents->text(), LocalString::Get("text_quit_game")) << c.name;
  }
}

// The two menus differ in the last label: housing shows the fifth gem, costume the sixth. Each
// balance has its own number, so a label tied to the wrong gem is noticed.
TEST_F(LobbyMenuTest, GemLabelsOfEachMenu) {
  Load(Upgraded, R"("coin":500,"gem_1":11,"gem_2":22,"gem_3":33,"gem_4":44,"gem_5":55,"gem_6":66)");
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  const struct {
    Menu menu;
    const std::vector<Label*>* labels;
    std::vector<std::string> expected;
  } cases[] = {
      {Menu::housing, &lobby->labelGemValue, {"11", "22", "33", "44", "55"}},
      {Menu::costume, &lobby->labelCostumeGemValue, {"11", "22", "33", "44", "66"}},
  };
  for (const auto& c : cases) {
    lobby->OnValueChanged(int(c.menu));
    Step();
    std::vector<std::string> shown;
    // A missing label becomes "(none)", so the lists still compare and the failure tells which
    // place is empty.
    for (Label* l : *c.labels) shown.push_back(l ? l->text() : "(none)");
    EXPECT_EQ(shown, c.expected) << "menu " << int(c.menu);
  }
}

// Walks the three steps in order, since each can be reached only through the one before. Step 1
// allows only housing, step 2 holds the player there until a level is bought, and step 3 offers
// play. The talk box text is checked at each step because it changes with it.
TEST_F(LobbyMenuTest, FirstLobbyTutorialLeadsThroughHousingToPlay) {
  Load(R"("part_lv_1":0)");
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  Step(10);  // the arrow finds its control after a layout

  // Step 1: only the housing button, under the dimmer's hole, with its talk box.
  EXPECT_EQ(lobby->tutorialStep, 1);
  EXPECT_EQ(Groups(*lobby), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(On(lobby->tutorialBG));
  EXPECT_EQ(TalkText(), LocalString::Get("tutorial_text_05"));
  ASSERT_NE(TalkBox(), nullptr);
  EXPECT_TRUE(TalkBox()->arrowShown()) << "points at the housing button";

  // Step 2: the housing menu cannot be left before one level-up.
  lobby->OnValueChanged(int(Menu::housing));
  Step(10);
  EXPECT_EQ(lobby->tutorialStep, 2);
  EXPECT_EQ(TalkText(), LocalString::Get("tutorial_text_06"));
  EXPECT_FALSE(lobby->housingScrollView->scrollable) << "the list stays put";
  // Both ways out are tried, the close button and the back key, because each has to respect the
  // tutorial.
  lobby->OnCloseHousing();
  lobby->OnAndroidEscape();
  Step();
  EXPECT_EQ(lobby->menuState, Menu::housing) << "close and back do nothing yet";
  ASSERT_FALSE(lobby->HousingRows().empty());
  HousingItem* first = lobby->HousingRows().front();
  // Paid from the default 500 coins. The purchase itself moves the tutorial on and closes the
  // housing menu, with no call to OnCloseHousing.
  first->AddLevel();
  Step();

  // Step 3: back in the main menu with the play button and its talk box.
  EXPECT_EQ(lobby->tutorialStep, 3);
  EXPECT_EQ(lobby->menuState, Menu::main);
  EXPECT_EQ(HousingManager::Instance()->TotalLevel(), 1);
  EXPECT_EQ(Groups(*lobby), (std::vector<bool>{true, true, false})) << "the costume group waits for the next visit";
  EXPECT_FALSE(On(lobby->tutorialBG));
  EXPECT_TRUE(lobby->housingScrollView->scrollable);
  EXPECT_EQ(TalkText(), LocalString::Get("tutorial_text_07"));
  StepSeconds(3.2f);
  ASSERT_NE(TalkBox(), nullptr) << "the box hides, the popup stays with its arrow";
  EXPECT_FALSE(TalkBox()->talkBoxShown());
  EXPECT_TRUE(TalkBox()->arrowShown());

  // Play ends the tutorial.
  lobby->GameStart();
  Step();
  EXPECT_EQ(lobby->tutorialStep, 0);
  EXPECT_EQ(TalkBox(), nullptr);
  EXPECT_TRUE(lobby->StageListOpen());
}

// Step 3 depends on a level actually bought, not on the press: with 0 coins the total level stays
// 0, and so the step stays 2 and the menu stays open.
TEST_F(LobbyMenuTest, TutorialWaitsWhenTheLevelUpCannotBePaid) {
  Load(R"("part_lv_1":0)", R"("coin":0)");
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  lobby->OnValueChanged(int(Menu::housing));
  Step();
  ASSERT_FALSE(lobby->HousingRows().empty());
  lobby->HousingRows().front()->AddLevel();
  Step();
  EXPECT_EQ(lobby->tutorialStep, 2);
  EXPECT_EQ(lobby->menuState, Menu::housing);
  EXPECT_EQ(HousingManager::Instance()->TotalLevel(), 0);
}

// Play is not the only way to end step 3. Going back to housing ends it too and must take the talk
// box along, or its arrow would stay over the other menu.
TEST_F(LobbyMenuTest, OpeningHousingInTheLastStepEndsTheTutorial) {
  Load(R"("part_lv_1":0)");
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  lobby->OnValueChanged(int(Menu::housing));
  Step();
  lobby->HousingRows().front()->AddLevel();
  Step();
  ASSERT_EQ(lobby->tutorialStep, 3);
  lobby->OnValueChanged(int(Menu::housing));
  Step();
  EXPECT_EQ(lobby->tutorialStep, 0);
  EXPECT_EQ(TalkBox(), nullptr);
}

TEST_F(LobbyMenuTest, LevelUpCelebratesTheNewMultiplier) {
  Load(Upgraded);
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  lobby->OnValueChanged(int(Menu::housing));
  Step();
  // The record has one level in the first group, and this buys one in the second. The house then
  // has two levels and the multiplier reads x3.
  lobby->HousingRows()[1]->AddLevel();
  Step();
  EXPECT_EQ(lobby->menuState, Menu::main);
  EXPECT_TRUE(On(lobby->labelScoreScale->gameObject()));
  // Waits out the start delay and the flight, plus 0.1 s of margin. At this point the highlighted
  // label has taken the place of the plain one; 0.6 s later it is gone and the plain label carries
  // the new value.
  StepSeconds(0.3f + LobbyScreen::ScoreScaleFlight + 0.1f);
  EXPECT_TRUE(On(lobby->labelScoreScaleEvent->gameObject())) << "the highlighted multiplier";
  EXPECT_FALSE(On(lobby->labelScoreScale->gameObject()));
  EXPECT_EQ(lobby->labelScoreScaleEvent->text(), "x3");
  StepSeconds(0.6f);
  EXPECT_FALSE(On(lobby->labelScoreScaleEvent->gameObject()));
  EXPECT_EQ(lobby->labelScoreScale->text(), "x3");
}

}  // namespace
