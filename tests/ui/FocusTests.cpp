// The menus' focus: direction keys (and a controller) move it between the
// controls a tap could reach, Enter/Space/A press the focused one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Template.h"
#include "platform/TemplateRegistry.h"
#include "platform/VirtualPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "ui/UiFixture.h"

namespace {

std::vector<std::string> g_clicks;

class FocusProbe : public Component {
 public:
  void OnClick(int index) { g_clicks.push_back(std::to_string(index)); }
};

// Stands for a run in play: it reads the direction keys itself.
class KeyTaker : public Component {
 protected:
  void Update() override { FocusNavigation::Instance()->KeysTakenByGame(); }
};

std::string ButtonJson(int index, int x, int y) {
  return R"({"name":"B)" + std::to_string(index) + R"(","position":[)" + std::to_string(x) + "," + std::to_string(y) +
         R"(],"components":[{"type":"RectTransform","size":[160,100]},{"type":"Image","color":"#ffffff"},
          {"type":"Button","onClick":"OnClick","arg":)" +
         std::to_string(index) + "}]}";
}

// Three buttons in a row and one below the middle:
//   B0 B1 B2
//      B3
const char* const RowKey = "focus-row";
std::string RowJson() {
  return R"({"name":"Row","components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
      {"type":"Canvas"},{"type":"CanvasScaler"},{"type":"FocusProbe"}],"children":[)" +
         ButtonJson(0, -220, 200) + "," + ButtonJson(1, 0, 200) + "," + ButtonJson(2, 220, 200) + "," +
         ButtonJson(3, 0, -200) + "]}";
}

class FocusTest : public UiFixture {
 protected:
  void RegisterTestTypes() override {
    TemplateRegistry& r = TemplateRegistry::Get();
    r.RegisterSet("focus tests", [&r] {
      r.Register<FocusProbe>("FocusProbe").Handler("OnClick", &FocusProbe::OnClick);
      r.Register<KeyTaker>("KeyTaker");
    });
    g_clicks.clear();
  }
  void Tap(Key k) {
    StepWith([k] { Input::PressKey(k); });
    StepWith([k] { Input::ReleaseKey(k); });
  }
  // The name of the focused control's object, "" without a visible ring.
  std::string Focused() {
    FocusNavigation* f = FocusNavigation::Instance();
    return f && f->ringVisible() ? f->focused()->gameObject()->name() : "";
  }
  GameObject* Row() {
    GameObject* root = Parse(RowJson(), RowKey)->Instantiate();
    Step();
    return root;
  }
};

TEST_F(FocusTest, DirectionKeysWalkTheControlsAndEnterOrSpacePresses) {
  Row();
  EXPECT_EQ(Focused(), "");
  struct Case {
    Key key;
    const char* focused;
  };
  // The first key shows the focus on the top-left control; the next ones
  // move it to the nearest control that way (straight ahead first), and
  // stay at the edge.
  const Case walk[] = {{Key::Down, "B0"}, {Key::Right, "B1"}, {Key::D, "B2"}, {Key::Right, "B2"},
                       {Key::Down, "B3"}, {Key::W, "B1"}};
  for (const Case& c : walk) {
    Tap(c.key);
    EXPECT_EQ(Focused(), c.focused) << "after key " << int(c.key);
  }
  EXPECT_TRUE(g_clicks.empty());  // moving presses nothing
  Tap(Key::Enter);
  Tap(Key::Left);
  Tap(Key::Space);
  EXPECT_EQ(g_clicks, (std::vector<std::string>{"1", "0"}));
  Tap(Key::Down);
  EXPECT_EQ(Focused(), "B3");
  // Nothing within 45 degrees to the left of B3: the nearest that way still takes it.
  Tap(Key::Left);
  EXPECT_EQ(Focused(), "B0");
}

TEST_F(FocusTest, APointerPressHidesTheRingAndTheNextKeyShowsItWhereItWas) {
  Row();
  Tap(Key::Right);
  Tap(Key::Right);
  ASSERT_EQ(Focused(), "B1");
  StepWith([] { Input::PointerDown({10, 10}); });
  StepWith([] { Input::PointerUp({10, 10}); });
  EXPECT_EQ(Focused(), "");
  Tap(Key::Enter);  // no ring, no press
  EXPECT_TRUE(g_clicks.empty());
  Tap(Key::Right);
  EXPECT_EQ(Focused(), "B1");
}

TEST_F(FocusTest, ControlsUnderADimmerOrDisabledAreOutOfReach) {
  GameObject* row = Row();
  // A popup-like canvas on top: a full-screen dimmer and one button.
  GameObject* popup = Parse(R"({"name":"Popup","components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
      {"type":"Canvas","sortingOrder":10},{"type":"CanvasScaler"},{"type":"FocusProbe"}],"children":[
      {"name":"Dim","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
        {"type":"Image","color":"#00000080"}]},)" +
            ButtonJson(7, 0, -400) + "]}",
        "focus-popup")
      ->Instantiate();
  Step();
  std::vector<std::string> reachable;
  for (const auto& t : FocusNavigation::Instance()->Targets()) reachable.push_back(t.control->gameObject()->name());
  EXPECT_EQ(reachable, std::vector<std::string>{"B7"});
  Tap(Key::Up);
  Tap(Key::Up);
  EXPECT_EQ(Focused(), "B7");

  // Without the popup, a disabled control is skipped.
  GameObject::Destroy(popup);
  row->transform()->Find("B1")->gameObject()->GetComponent<Button>()->SetInteractable(false);
  Step();
  Tap(Key::Up);
  EXPECT_EQ(Focused(), "B0");
  Tap(Key::Right);
  EXPECT_EQ(Focused(), "B2");
}

TEST_F(FocusTest, ARunInPlayKeepsItsKeys) {
  Row();
  GameObject* taker = GameObject::Create("Run");
  taker->AddComponent<KeyTaker>();
  Step();
  Tap(Key::Right);
  Tap(Key::Space);
  EXPECT_EQ(Focused(), "");
  EXPECT_TRUE(g_clicks.empty());
  // The run ends: the menus have their keys again.
  GameObject::Destroy(taker);
  Step(2);
  Tap(Key::Right);
  EXPECT_EQ(Focused(), "B0");
}

TEST_F(FocusTest, AControllerMovesTheFocusAndPressesWithA) {
  Row();
  VirtualPad pad;
  Step();
  auto button = [&](SDL_GameControllerButton b) {
    pad.Button(b, true);
    Step();
    pad.Button(b, false);
    Step();
  };
  button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focused(), "B1");
  // The stick pushed down firmly moves the focus down.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  Step();
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Step();
  EXPECT_EQ(Focused(), "B3");
  button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(g_clicks, std::vector<std::string>{"3"});
}

}  // namespace
