// The settings, language and gift popups and the sibling-app button on the
// real engine, pressed through their templates' buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../screens/ScreensFixture.h"
#include "account/AccountManager.h"
#include "data/LocalString.h"
#include "lobby/Popup_AdsBox.h"
#include "lobby/Popup_Language.h"
#include "lobby/Popup_Setting.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "resources/InstanceManager.h"
#include "resources/Setting.h"
#include "services/DesktopAnalyticsService.h"
#include "services/IGamesSignIn.h"
#include "services/PlatformServices.h"
#include "sound/SoundManager.h"
#include "ui/Accessibility.h"
#include "ui/GlobalUtils.h"
#include "ui/ScreenMotion.h"
#include "ui/StateToggle.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPopupManager.h"

namespace {

// Runs in English on the desktop services. Language and platform services are shared by the
// process, so both are set before each test and put back afterwards.
class SettingsPopupTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    previousLanguage = LocalString::CurrentLanguage();
    LocalString::ForceInitialize(LocalString::Language::en);
    PlatformServices::ResetToDesktop();
  }
  void TearDown() override {
    LocalString::ForceInitialize(previousLanguage);
    PlatformServices::ResetToDesktop();
    ScreensFixture::TearDown();
  }

  // What a new launch keeps: the stored preferences, nothing in memory.
  void Relaunch() {
    // Popups are closed first and given time to finish, so none is left holding the sound manager
    // destroyed next. A later SoundManager::Instance() is then a new one, which takes its volumes
    // from the preferences.
    UIPopupManager::Instance()->HideAll();
    Step(30);
    if (SoundManager::IsInstanceExists()) GameObject::DestroyImmediate(SoundManager::Instance()->gameObject());
    // Saving must come before DeleteAll(), and Load() then reads the file back, so only what
    // really reached the disk survives.
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    Prefs::Load(dataDir);
    // The account settings and the language also live in memory; without these two lines an old
    // value could pass for a stored one.
    AccountManager::Instance()->Setting = {};
    LocalString::Instance()->Initialize();
    // Comes last so that popups opened from now on are handed the services as they are after the
    // restart, not the destroyed sound manager.
    Game::HandOverLobbyServices();
  }

  // Shows the popup and gives its opening 20 steps. It can return null, as EXPECT does not stop
  // the test, so callers assert before using the result.
  template <class T>
  T* Open(PopupType type) {
    auto* popup = UIPopupManager::Instance()->ShowPopup<T>(type);
    EXPECT_NE(popup, nullptr);
    Step(20);
    return popup;
  }
  // Finds an object by its path below the popup's root, such as "Panel/Music/Switch"; null when
  // the template has no such object.
  static GameObject* Child(Component* popup, const std::string& path) {
    Transform* t = popup->gameObject()->transform()->Find(path.c_str());
    return t ? t->gameObject() : nullptr;
  }
  // A press of the button at `path`, as the player's tap ends.
  void Press(Component* popup, const std::string& path) {
    GameObject* obj = Child(popup, path);
    // A failed assert leaves only this helper, not the test, so the path is added to the message
    // to show which button was meant.
    ASSERT_NE(obj, nullptr) << path;
    Button* button = obj->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
    Step();
  }
  // The switch's look: true when the on look is the one shown.
  static bool ShowsOn(Popup_Setting* popup, StateToggle* toggle) {
    // Look 0 is on and look 1 is off. Both the selected index and the object really shown must
    // agree, so a toggle whose state changed without its look does not count as on.
    const auto& looks = toggle->entity;
    EXPECT_EQ(looks.size(), 2u);
    EXPECT_NE(looks[0]->activeSelf(), looks[1]->activeSelf()) << "exactly one look is shown";
    return toggle->Selected() == 0 && looks[0]->activeSelf();
  }
  // Waits for a message box that may still be opening and returns null when none is shown, which
  // some tests expect. IsShow() is asked first so that a box closed earlier is not returned.
  UIMsgBox* OpenMsgBox() {
    Step(20);
    UIPopupManager* popups = UIPopupManager::Instance();
    return popups->IsShow(PopupType::MsgBox) ? popups->GetPopup<UIMsgBox>(PopupType::MsgBox) : nullptr;
  }

  LocalString::Language previousLanguage = LocalString::Language::ko;
};

struct SwitchCase {
  const char* name;
  // 0 is a stored volume of silence and differs from never stored, which must come up as on.
  float storedMusic, storedEffects;  // below 0: never stored
  bool musicOn, effectsOn;           // what the switches show at opening
};

// The switches show what plays after a launch, and a press sets the other
// state, which the next launch shows again.
TEST_F(SettingsPopupTest, SwitchesShowTheVolumesInForceAndChangeThem) {
  const SwitchCase cases[] = {
      {"first launch", -1, -1, true, true},
      {"music turned off earlier", 0, 0.5f, false, true},
      {"effects turned off earlier", 0.3f, 0, true, false},
      {"both off", 0, 0, false, false},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before stored through its presses; otherwise a case with -1 would not
    // be a first launch.
    Prefs::DeleteKey(SoundManager::PrefVolumeBGM);
    Prefs::DeleteKey(SoundManager::PrefVolumeSE);
    if (c.storedMusic >= 0) Prefs::SetFloat(SoundManager::PrefVolumeBGM, c.storedMusic);
    if (c.storedEffects >= 0) Prefs::SetFloat(SoundManager::PrefVolumeSE, c.storedEffects);
    // The volumes were written past the running sound manager, so it has to be made anew to take
    // them up.
    Relaunch();
    auto* popup = Open<Popup_Setting>(PopupType::Setting);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->bgmToggle && popup->seToggle);
    EXPECT_EQ(ShowsOn(popup, popup->bgmToggle), c.musicOn);
    EXPECT_EQ(ShowsOn(popup, popup->seToggle), c.effectsOn);

    Press(popup, "Panel/Music/Switch");
    Press(popup, "Panel/Effects/Switch");
    SoundManager* sound = SoundManager::Instance();
    // A switch turned on goes to full volume, not to the earlier one. In the second case the music
    // goes from 0 to 1 and the effects from 0.5 to 0.
    EXPECT_FLOAT_EQ(sound->volumeBGM(), c.musicOn ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(sound->volumeSE(), c.effectsOn ? 0.0f : 1.0f);
    EXPECT_EQ(ShowsOn(popup, popup->bgmToggle), !c.musicOn);
    EXPECT_EQ(ShowsOn(popup, popup->seToggle), !c.effectsOn);

    Relaunch();
    // Asks for the instance again because sound above points to the manager that Relaunch()
    // destroyed.
    EXPECT_FLOAT_EQ(SoundManager::Instance()->volumeBGM(), c.musicOn ? 0.0f : 1.0f);
    popup = Open<Popup_Setting>(PopupType::Setting);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ShowsOn(popup, popup->bgmToggle), !c.musicOn);
    EXPECT_EQ(ShowsOn(popup, popup->seToggle), !c.effectsOn);
  }
}

// One press on the accessibility page and what it leaves in force.
struct AccessStep {
  // The part before the slash names the row, and the part after it the button pressed in that row.
  const char* button;  // under AccessPanel/
  const char* shown;   // the row's value label afterwards ("" for a switch row)
  // Evaluated after the press, so it reads the state then in force and not the one at the time the
  // table was built.
  std::function<bool()> inForce;
};

// The second page changes each option at once, shows it, and the next
// launch still has it; stepping the music to silence shows the first
// page's switch as off.
TEST_F(SettingsPopupTest, AccessibilityPageSetsEachOptionAndTheNextLaunchKeepsIt) {
  // With no stored choice the options start from their defaults, which the expected values in the
  // steps below build on.
  for (const char* key : {SoundManager::PrefVolumeBGM, SoundManager::PrefVolumeSE, SoundManager::PrefVolumeVoice,
                          Accessibility::PrefGameSpeed, Accessibility::PrefColourBlind, Accessibility::PrefLargeText,
                          ScreenMotion::PrefKey})
    Prefs::DeleteKey(key);
  Relaunch();
  auto* popup = Open<Popup_Setting>(PopupType::Setting);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsAccessPage());
  Press(popup, "Panel/BtnAccess");
  ASSERT_TRUE(popup->IsAccessPage());
  EXPECT_FALSE(Child(popup, "Panel")->activeSelf()) << "one page at a time";
  SoundManager* sound = SoundManager::Instance();
  // The steps build on each other and their order matters: the speed goes to 85, then 70, and a
  // third press stays at 70. Volumes are compared with ==, so a step that landed a rounding error
  // away from 0.2f would fail.
  const AccessStep steps[] = {
      {"Music/Down", "20 %", [&] { return sound->volumeBGM() == 0.2f; }},
      {"Effects/Up", "60 %", [&] { return sound->volumeSE() == 0.6f; }},
      {"Voice/Down", "40 %", [&] { return sound->volumeVoice() == 0.4f; }},
      {"Speed/Down", "85 %", [] { return Accessibility::GameSpeedPercent() == 85; }},
      {"Speed/Down", "70 %", [] { return Accessibility::GameSpeedPercent() == 70; }},
      {"Speed/Down", "70 %", [] { return Accessibility::GameSpeedPercent() == 70; }},  // the slowest
      {"Motion/Switch", "", [] { return Accessibility::ReducedMotion(); }},
      {"Colour/Switch", "", [] { return Accessibility::ColourBlind(); }},
      {"Text/Switch", "", [] { return Accessibility::LargeText() && Label::TextScale() > 1; }},
  };
  for (const AccessStep& s : steps) {
    SCOPED_TRACE(s.button);
    Press(popup, std::string("AccessPanel/") + s.button);
    EXPECT_TRUE(s.inForce());
    // Cuts the row name out of the path, so "Music/Down" gives "Music" and the value label is
    // looked up at "AccessPanel/Music/Value".
    const std::string row = std::string(s.button).substr(0, std::string(s.button).find('/'));
    // An empty text marks a switch row, which has no value label and is judged by its look
    // instead.
    if (*s.shown) {
      Label* value = Child(popup, "AccessPanel/" + row + "/Value")->GetComponent<Label>();
      EXPECT_EQ(value->text(), s.shown);
    } else {
      EXPECT_TRUE(ShowsOn(popup, Child(popup, "AccessPanel/" + row + "/Switch")->GetComponent<StateToggle>()));
    }
  }
  // The music stands at 0.2 after the steps above, and two more presses must bring it to exactly
  // 0, not below.
  Press(popup, "AccessPanel/Music/Down");
  Press(popup, "AccessPanel/Music/Down");
  EXPECT_EQ(sound->volumeBGM(), 0.0f) << "held at silence";
  // On the second page the back key returns to the first page and leaves the popup open; both are
  // checked below.
  popup->OnAndroidEscape();
  Step();
  EXPECT_FALSE(popup->IsAccessPage()) << "the back key goes back a page";
  EXPECT_TRUE(UIPopupManager::Instance()->IsShow(PopupType::Setting));
  // The first page was filled when the popup opened, with the music still audible, so its switch
  // must have followed the change made on the other page.
  EXPECT_FALSE(ShowsOn(popup, popup->bgmToggle)) << "music at 0 shows as off";
  EXPECT_TRUE(ShowsOn(popup, popup->seToggle));

  Relaunch();
  // Read through a new Instance() call, as the manager held in sound is gone after the relaunch.
  EXPECT_EQ(SoundManager::Instance()->volumeSE(), 0.6f);
  EXPECT_EQ(SoundManager::Instance()->volumeVoice(), 0.4f);
  EXPECT_EQ(Accessibility::GameSpeedPercent(), 70);
  EXPECT_TRUE(Accessibility::ReducedMotion());
  EXPECT_TRUE(Accessibility::ColourBlind());
  EXPECT_TRUE(Accessibility::LargeText());
  popup = Open<Popup_Setting>(PopupType::Setting);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsAccessPage()) << "the popup opens on its first page";
  Press(popup, "Panel/BtnAccess");
  // The labels must show the stored values as soon as the page opens, before any press on it.
  EXPECT_EQ(Child(popup, "AccessPanel/Voice/Value")->GetComponent<Label>()->text(), "40 %");
  EXPECT_EQ(Child(popup, "AccessPanel/Speed/Value")->GetComponent<Label>()->text(), "70 %");
  EXPECT_TRUE(ShowsOn(popup, popup->colourToggle));
  // Large text is on from the last launch, so this press turns it off and the text scale, which
  // all labels share, returns to 1.
  Press(popup, "AccessPanel/Text/Switch");
  EXPECT_EQ(Label::TextScale(), 1.0f);
  // Drops the stored speed, colour and motion choices so that they do not stay in the preferences
  // after this test.
  for (const char* key : {Accessibility::PrefGameSpeed, Accessibility::PrefColourBlind, ScreenMotion::PrefKey})
    Prefs::DeleteKey(key);
}

struct LanguageCase {
  // Serves both as the number in the button's name, so 3 is "Panel/L3", and as the value stored in
  // the preferences.
  int choice;
  LocalString::Language language;
  const char* label;  // the button's text
};

TEST_F(SettingsPopupTest, LanguageChoiceChangesTheLanguageAndIsKept) {
  const LanguageCase cases[] = {{0, LocalString::Language::en, "English"},
                                {1, LocalString::Language::ko, "한국어"},
                                {3, LocalString::Language::hi, "हिन्दी"},
                                {5, LocalString::Language::br, "Português (Brasil)"},
                                {11, LocalString::Language::tr, "Türkçe"}};
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts in a language other than the one about to be chosen, so the check mark must be hidden
    // at first and the press has something to change. English is the start for the cases except
    // English itself, which starts in Korean.
    LocalString::ForceInitialize(c.choice == 0 ? LocalString::Language::ko : LocalString::Language::en);
    auto* popup = Open<Popup_Language>(PopupType::Language);
    ASSERT_NE(popup, nullptr);
    const std::string button = "Panel/L" + std::to_string(c.choice);
    GameObject* labelObj = Child(popup, button + "/Label");
    ASSERT_NE(labelObj, nullptr);
    EXPECT_EQ(labelObj->GetComponent<Label>()->text(), c.label);
    EXPECT_FALSE(Child(popup, button + "/Check")->activeSelf()) << "not the language in use yet";

    Press(popup, button);
    EXPECT_EQ(LocalString::CurrentLanguage(), c.language);
    // The default of -1 tells a choice that was never stored from choice 0.
    EXPECT_EQ(Prefs::GetInt(LocalString::LanguagePrefKey, -1), c.choice);
    // The popup closes itself after a choice; the steps let the closing finish before it is
    // checked.
    Step(30);
    EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::Language));

    // Russian is in none of the cases, so the language found after the relaunch can only come from
    // the stored choice.
    LocalString::ForceInitialize(LocalString::Language::ru);
    Relaunch();
    EXPECT_EQ(LocalString::CurrentLanguage(), c.language) << "the next launch starts in the chosen language";
    popup = Open<Popup_Language>(PopupType::Language);
    EXPECT_TRUE(Child(popup, button + "/Check")->activeSelf()) << "the language in use is marked";
    // Closes the list before the next case, which opens the same popup type in another language.
    UIPopupManager::Instance()->HideAll();
    Step(30);
  }
}

// Each button of the settings popup, through its template binding.
TEST_F(SettingsPopupTest, ButtonsOpenThePagesTheLanguageListAndAskBeforeQuitting) {
  const Setting& setting = Setting::instance();
  struct PageCase {
    const char* button;
    std::string url;
  } pages[] = {{"Panel/BtnPrivacy", setting.PrivacyUrl}, {"Panel/BtnTerms", setting.TermsUrl}};
  auto* popup = Open<Popup_Setting>(PopupType::Setting);
  ASSERT_NE(popup, nullptr);
  for (const PageCase& c : pages) {
    SCOPED_TRACE(c.button);
    Press(popup, c.button);
    // Without this check an empty address would match an empty last URL, and a button that does
    // nothing would pass.
    EXPECT_FALSE(c.url.empty());
    EXPECT_EQ(Device::lastOpenedURL(), c.url);
  }

  Press(popup, "Panel/BtnQuit");
  UIMsgBox* box = OpenMsgBox();
  ASSERT_NE(box, nullptr) << "quitting asks first";
  EXPECT_EQ(box->labelContents->text(), LocalString::Get(Popup_Setting::QuitText));
  // The request must wait for the answer; opening the question alone may not quit.
  EXPECT_FALSE(engine->quitRequested());
  // Refusing closes only the question: no quit is requested and the settings stay open, so the
  // same popup can be pressed again below.
  box->EventNo();
  Step(30);
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_TRUE(UIPopupManager::Instance()->IsShow(PopupType::Setting));
  Press(popup, "Panel/BtnQuit");
  // Fetched again because the first box was closed by its answer.
  box = OpenMsgBox();
  ASSERT_NE(box, nullptr);
  box->EventYes();
  Step();
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(SettingsPopupTest, LanguageButtonSwapsTheSettingsForTheLanguageList) {
  auto* popup = Open<Popup_Setting>(PopupType::Setting);
  ASSERT_NE(popup, nullptr);
  Press(popup, "Panel/BtnLanguage");
  // Covers both the closing of the settings and the opening of the list, since the two checks
  // below need the swap to be complete.
  Step(30);
  EXPECT_TRUE(UIPopupManager::Instance()->IsShow(PopupType::Language));
  EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::Setting));
}

// A failed sign-in says so and changes nothing; a signed-in player is not asked again.
TEST_F(SettingsPopupTest, SignInFailureShowsTheMessageAndSuccessShowsNothing) {
  struct SignInCase {
    const char* name;
    bool serviceActive;
    bool failureShown;
  } cases[] = {{"service not activated", false, true}, {"service active", true, false}};
  for (const SignInCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the sign-in service that an earlier case may have activated, so each case starts
    // signed out.
    PlatformServices::ResetToDesktop();
    if (c.serviceActive) {
      // The service is set up first and activated second; the failing case does neither.
      PlatformServices::InitializeGamesService(false, false);
      PlatformServices::ActivateGamesService();
    }
    // Kept to show that a sign-in, failed or not, leaves the music volume as it was.
    const float music = SoundManager::Instance()->volumeBGM();
    auto* popup = Open<Popup_Setting>(PopupType::Setting);
    ASSERT_NE(popup, nullptr);
    Press(popup, "Panel/BtnSignIn");
    UIMsgBox* box = OpenMsgBox();
    // A missing box is the expected result when the service is active, so the text is compared
    // only if a box came.
    EXPECT_EQ(box != nullptr, c.failureShown);
    if (box) EXPECT_EQ(box->labelContents->text(), LocalString::Get(Popup_Setting::LoginFailedText));
    EXPECT_EQ(PlatformServices::GamesSignIn().IsLocalUserAuthenticated(), c.serviceActive);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->volumeBGM(), music);
    UIPopupManager::Instance()->HideAll();
    Step(30);
  }
}

TEST_F(SettingsPopupTest, DeveloperButtonStaysHiddenAndItsCallbackUncalled) {
  auto* popup = Open<Popup_Setting>(PopupType::Setting);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->goCheat, nullptr);
  EXPECT_FALSE(popup->goCheat->activeSelf());
  int called = 0;
  // Shown by hand first, so the check after SetCheatCallback() proves that this call hides the
  // button and not merely that it started hidden.
  popup->goCheat->SetActive(true);
  popup->SetCheatCallback([&called] { ++called; });
  EXPECT_FALSE(popup->goCheat->activeSelf());
  // Called directly because a hidden button cannot be tapped; even so the callback must not run.
  popup->OnSelectedCheat();
  popup->OnSelectedSave();
  popup->OnSelectedPlatform();
  Step();
  EXPECT_EQ(called, 0);
  UIPopupManager::Instance()->HideAll();
  Step(30);
  // Opened a second time because the popup had its button switched by hand before; the opening
  // itself must hide it.
  popup = Open<Popup_Setting>(PopupType::Setting);
  EXPECT_FALSE(popup->goCheat->activeSelf()) << "hidden again at every opening";
}

TEST_F(SettingsPopupTest, GiftOfferShowsTheGreatestAmountsAndHandsTheBoxOnOnce) {
  GlobalUtils::Instance()->Initialize();
  // The popup only passes this object on to the callback, so any object will do; its identity is
  // compared below.
  GameObject* box = GameObject::Create("TappedBox");
  // Declared before the popup is filled, because the callbacks write into it by reference when a
  // button is pressed later.
  std::vector<std::pair<int, GameObject*>> asked;
  auto* popup = Open<Popup_AdsBox>(PopupType::AdsBox);
  ASSERT_NE(popup, nullptr);
  popup->Set(2, box, [&asked](int type, GameObject* go) { asked.emplace_back(type, go); });
  Step();
  // The shipped advertisement group pays coin 300 or 500, gem_1 ... gem_4 and gem_6, never gem_5.
  struct Shown {
    // Slots 0 to 5 stand for gem_1 to gem_6 and slot 6 for coins. Slot 4 is therefore gem_5, which
    // the group never pays, and stays hidden; slot 6 shows 500, the greater of 300 and 500.
    int slot;
    const char* text;  // empty: slot not offered
  } shown[] = {{6, "Up to 500"}, {0, "Up to 10"}, {3, "Up to 2"}, {5, "Up to 1"}, {4, ""}};
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.slot);
    GameObject* slot = Child(popup, "Panel/Slot" + std::to_string(s.slot));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->activeSelf(), *s.text != 0);
    if (*s.text) EXPECT_EQ(popup->labelItemText[s.slot]->text(), s.text);
  }
  EXPECT_EQ(popup->labelTitle->text(), LocalString::Get("text_random_gift"));

  // A second tap reaches a closed popup and asks for nothing more.
  Press(popup, "Panel/BtnWatch");
  // Press() moves on by one step only, so this tap comes while the popup is still closing.
  Press(popup, "Panel/BtnWatch");
  Step(30);
  ASSERT_EQ(asked.size(), 1u);
  // The type and the very box given to Set() must both come back unchanged.
  EXPECT_EQ(asked[0], std::make_pair(2, box));
  EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::AdsBox));

  // Closing without watching asks for nothing.
  popup = Open<Popup_AdsBox>(PopupType::AdsBox);
  popup->Set(0, box, [&asked](int type, GameObject* go) { asked.emplace_back(type, go); });
  Press(popup, "Panel/BtnClose");
  Step(30);
  // Still the one entry from the first popup, so closing added none.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::AdsBox));
}

TEST_F(SettingsPopupTest, SiblingAppButtonOpensItsStorePageAndReportsIt) {
  GameObject* button = InstanceManager::Instance()->GetFromResources("UI/Prefab/OtherGameButton");
  ASSERT_NE(button, nullptr);
  Step();
  // The button sits on the Icon child, not on the root of the prefab.
  Button* press = button->transform()->Find("Icon")->gameObject()->GetComponent<Button>();
  ASSERT_NE(press, nullptr);
  press->Press();
  EXPECT_EQ(Device::lastOpenedURL(), Setting::instance().OtherGameUrl);
  std::string text;
  // The report is checked in the file the desktop analytics service writes, so this covers the way
  // from the press to the disk.
  ASSERT_TRUE(Files::ReadFile(DesktopAnalyticsService::FilePath(), text, Files::MaxContentBytes));
  std::istringstream in(text);
  std::string last;
  // The file holds one JSON event per line and may contain earlier ones, so the last line is the
  // event of this press.
  for (std::string line; std::getline(in, line);) last = line;
  // parse() throws on a broken line, which fails the test here instead of in the comparisons
  // below.
  const nlohmann::json event = nlohmann::json::parse(last);
  EXPECT_EQ(event["event"], "link_game");
  EXPECT_EQ(event["param"], "id");
  EXPECT_EQ(event["value"], 1);
}

}  // namespace
