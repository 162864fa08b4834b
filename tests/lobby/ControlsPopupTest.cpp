// The controls popup on the real engine: its cells pressed through their
// buttons or the focus, the new key or button arriving as SDL events (pushed
// into SDL's queue, or from SDL's virtual joystick), and what the
// preferences keep across a launch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "../screens/ScreensFixture.h"
#include "data/LocalString.h"
#include "lobby/Popup_Controls.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyBindings.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/VirtualPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/UIPopupManager.h"

namespace {

class ControlsPopupTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    previousLanguage = LocalString::CurrentLanguage();
    LocalString::ForceInitialize(LocalString::Language::en);
    Prefs::DeleteAll();
  }
  void TearDown() override {
    KeyBindings::CancelCapture();
    LocalString::ForceInitialize(previousLanguage);
    ScreensFixture::TearDown();
  }

  Popup_Controls* Open() {
    auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_Controls>(PopupType::Controls);
    EXPECT_NE(popup, nullptr);
    Step(20);
    return popup;
  }
  void Close() {
    UIPopupManager::Instance()->HideAll();
    Step(30);
  }
  static GameObject* Child(Component* popup, const std::string& path) {
    Transform* t = popup->gameObject()->transform()->Find(path.c_str());
    return t ? t->gameObject() : nullptr;
  }
  void Press(Component* popup, const std::string& path) {
    GameObject* obj = Child(popup, path);
    ASSERT_NE(obj, nullptr) << path;
    ASSERT_NE(obj->GetComponent<Button>(), nullptr) << path;
    obj->GetComponent<Button>()->Press();
    Step();
  }
  static std::string Text(Component* popup, const std::string& path) {
    GameObject* obj = Child(popup, path);
    Label* label = obj ? obj->GetComponent<Label>() : nullptr;
    EXPECT_NE(label, nullptr) << path;
    return label ? label->text() : "";
  }
  static void Push(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  }
  void TapKey(SDL_Keycode code) {
    Push(SDL_KEYDOWN, code);
    Step();
    Push(SDL_KEYUP, code);
    Step();
  }
  void TapButton(VirtualPad& pad, SDL_GameControllerButton b) {
    pad.Button(b, true);
    Step();
    pad.Button(b, false);
    Step();
  }
  // Whether `code` pressed now (the popup closed) reaches the game as `key`.
  bool Reaches(SDL_Keycode code, Key key) {
    Push(SDL_KEYDOWN, code);
    Step();
    const bool down = Input::GetKeyDown(key);
    Push(SDL_KEYUP, code);
    Step();
    return down;
  }

  LocalString::Language previousLanguage = LocalString::Language::ko;
};

struct ChoiceCase {
  const char* name;
  const char* cell;                 // the cell pressed
  const char* prefsBefore[2][2];    // up to two {key, value} stored first
  SDL_Keycode key;                  // then pressed on the keyboard, or SDLK_UNKNOWN
  SDL_GameControllerButton button;  // or on the pad, or INVALID
  bool tapWaitingBox;               // or the waiting box tapped instead
  const char* pref;                 // checked afterwards
  const char* stored;               // "" for none
  const char* shown;                // the cell's text afterwards
  std::string message;              // the line under the rows
};

// A press of a cell asks for a key or a button; what arrives is stored,
// swapped, refused or cancelled, and the popup shows it.
TEST_F(ControlsPopupTest, ACellAsksForAPressAndShowsWhatItDid) {
  constexpr auto NoButton = SDL_CONTROLLER_BUTTON_INVALID;
  const std::string inUse = LocalString::Get(Popup_Controls::InUseText);
  const std::string swapped = LocalString::Get(Popup_Controls::SwappedText);
  auto with = [](std::string text, const std::string& arg) { return text.replace(text.find("{0}"), 3, arg); };
  const ChoiceCase cases[] = {
      {"a new key", "Panel/Row0/Key", {}, SDLK_j, NoButton, false, "KeyBinding.Left", "J", "J", ""},
      {"a new pad button",
       "Panel/Row2/Pad",
       {},
       SDLK_UNKNOWN,
       SDL_CONTROLLER_BUTTON_Y,
       false,
       "ButtonBinding.Attack",
       "y",
       "Y",
       ""},
      {"Escape keeps the old key",
       "Panel/Row1/Key",
       {{"KeyBinding.Right", "L"}},
       SDLK_ESCAPE,
       NoButton,
       false,
       "KeyBinding.Right",
       "L",
       "L",
       ""},
      {"B keeps the old button",
       "Panel/Row3/Pad",
       {{"ButtonBinding.Back", "start"}},
       SDLK_UNKNOWN,
       SDL_CONTROLLER_BUTTON_B,
       false,
       "ButtonBinding.Back",
       "start",
       "Start",
       ""},
      {"a tap on the waiting box keeps the old key",
       "Panel/Row0/Key",
       {{"KeyBinding.Left", "K"}},
       SDLK_UNKNOWN,
       NoButton,
       true,
       "KeyBinding.Left",
       "K",
       "K",
       ""},
      {"a key the menus use is refused",
       "Panel/Row0/Key",
       {},
       SDLK_UP,
       NoButton,
       false,
       "KeyBinding.Left",
       "",
       "Left",
       with(inUse, "Up")},
      {"another control's key swaps",
       "Panel/Row0/Key",
       {{"KeyBinding.Left", "K"}, {"KeyBinding.Right", "L"}},
       SDLK_l,
       NoButton,
       false,
       "KeyBinding.Right",
       "K",
       "L",
       with(swapped, LocalString::Get("text_controls_right"))},
  };
  VirtualPad pad;
  Step();
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    for (const auto& kv : c.prefsBefore)
      if (kv[0]) Prefs::SetString(kv[0], kv[1]);
    Popup_Controls* popup = Open();
    ASSERT_NE(popup, nullptr);
    Press(popup, c.cell);
    EXPECT_TRUE(popup->goWaiting->activeSelf());
    if (c.key != SDLK_UNKNOWN) TapKey(c.key);
    if (c.button != NoButton) TapButton(pad, c.button);
    if (c.tapWaitingBox) Press(popup, "Waiting");
    EXPECT_FALSE(popup->goWaiting->activeSelf());
    EXPECT_FALSE(KeyBindings::capturing());
    EXPECT_EQ(Prefs::GetString(c.pref), c.stored);
    EXPECT_EQ(Text(popup, std::string(c.cell) + "/Label"), c.shown);
    EXPECT_EQ(Text(popup, "Panel/Message"), c.message);
    // The cancelling Escape or B never reached the popup's back key.
    EXPECT_TRUE(UIPopupManager::Instance()->IsShow(PopupType::Controls));
    Close();
  }
}

// The settings' controls button swaps the settings for this popup.
TEST_F(ControlsPopupTest, TheSettingsOpenIt) {
  UIPopupManager* popups = UIPopupManager::Instance();
  UIPopup* settings = popups->ShowPopup(PopupType::Setting);
  ASSERT_NE(settings, nullptr);
  Step(20);
  Press(settings, "Panel/BtnControls");
  Step(20);
  EXPECT_TRUE(popups->IsShow(PopupType::Controls));
  EXPECT_FALSE(popups->IsShow(PopupType::Setting));
}

// Keyboard focus and a controller alone: the focus walks to a cell, A asks
// for a button, and the button pressed then acts for that control.
TEST_F(ControlsPopupTest, TheFocusAndAControllerChooseAButton) {
  VirtualPad pad;
  Step();
  Popup_Controls* popup = Open();
  ASSERT_NE(popup, nullptr);
  Selectable* target = Child(popup, "Panel/Row0/Pad")->GetComponent<Selectable>();
  // d-pad down until the focus is on Left's pad cell (bounded: a miss fails below).
  for (int i = 0; i < 8 && FocusNavigation::Instance()->focused() != target; ++i)
    TapButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  for (int i = 0; i < 4 && FocusNavigation::Instance()->focused() != target; ++i)
    TapButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  ASSERT_EQ(FocusNavigation::Instance()->focused(), target);
  TapButton(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(KeyBindings::capturing());
  TapButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSTICK);
  EXPECT_EQ(Prefs::GetString("ButtonBinding.Left"), "rightstick");
  EXPECT_EQ(Text(popup, "Panel/Row0/Pad/Label"), "R3");
  Close();
  pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Left));
  pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, false);
  Step();
}

// Reset forgets every choice: the rows show the built-in keys and the
// chosen key no longer acts.
TEST_F(ControlsPopupTest, ResetRestoresTheBuiltInKeysAndButtons) {
  Prefs::SetString("KeyBinding.Left", "J");
  Prefs::SetString("ButtonBinding.Attack", "y");
  Popup_Controls* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(popup, "Panel/Row0/Key/Label"), "J");
  Press(popup, "Panel/BtnReset");
  EXPECT_FALSE(Prefs::HasKey("KeyBinding.Left"));
  EXPECT_FALSE(Prefs::HasKey("ButtonBinding.Attack"));
  EXPECT_EQ(Text(popup, "Panel/Row0/Key/Label"), "Left");
  EXPECT_EQ(Text(popup, "Panel/Row2/Pad/Label"), "A");
  EXPECT_EQ(Text(popup, "Panel/Message"), LocalString::Get(Popup_Controls::ResetDoneText));
  Close();
  EXPECT_FALSE(Reaches(SDLK_j, Key::Left));
  EXPECT_TRUE(Reaches(SDLK_LEFT, Key::Left));
}

// A key chosen in the popup is in the stored preferences: after a launch the
// popup shows it and it acts for its control.
TEST_F(ControlsPopupTest, AChosenKeySurvivesARelaunch) {
  Popup_Controls* popup = Open();
  ASSERT_NE(popup, nullptr);
  Press(popup, "Panel/Row2/Key");
  TapKey(SDLK_k);
  Close();
  ASSERT_TRUE(Prefs::Save());
  // A new launch: nothing in memory, only what the file kept.
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("KeyBinding.Attack"));
  Prefs::Load(dataDir);
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(popup, "Panel/Row2/Key/Label"), "K");
  Close();
  EXPECT_TRUE(Reaches(SDLK_k, Key::Down));
}

}  // namespace
