// Scripted input: the file format and its delivery frame by frame.
#include "platform/InputScript.h"

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace {

TEST(InputScript, ParsesStepsAndNamesTheLineOfAMistake) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("# a comment\n\n30 tap 360 1000\n2.5s key escape  # back\n40 press left\n99 quit\n",
                           "flow.txt", error))
      << error;
  // Fatal on a mismatch, because the steps are read by index below.
  ASSERT_EQ(script.steps().size(), 4u);
  EXPECT_EQ(script.steps()[0].action, InputScript::Action::Tap);
  EXPECT_EQ(script.steps()[0].position, (Vec2{360, 1000}));
  // The "s" after 2.5 makes it a time in seconds; a bare number such as 30 is a frame.
  EXPECT_TRUE(script.steps()[1].atSeconds);
  EXPECT_DOUBLE_EQ(script.steps()[1].at, 2.5);
  EXPECT_EQ(script.steps()[1].key, Key::Escape);
  EXPECT_EQ(script.steps()[1].line, 4);

  struct Case {
    const char* text;
    const char* message;
  } bad[] = {{"x tap 1 2", "flow.txt:1: 'x' is not a frame number or time"},
             {"\n10", "flow.txt:2: a time needs an action"},
             {"10 tap 1", "flow.txt:1: tap needs a design position: X Y"},
             {"10 key nope", "flow.txt:1: key needs a key name (left, escape, ...)"},
             {"10 jump", "flow.txt:1: unknown action 'jump'"},
             {"10 quit now", "flow.txt:1: unexpected 'now'"},
             {"-1 quit", "flow.txt:1: '-1' is not a frame number or time"}};
  for (const auto& c : bad) {
    EXPECT_FALSE(script.Parse(c.text, "flow.txt", error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
}

// Records, per frame, what the input phase delivered.
class InputProbe : public Component {
 public:
  std::vector<std::string> seen;
  void Update() override {
    // The frame number goes in front of each entry, so one comparison checks both what arrived and
    // when.
    std::string f = std::to_string(Time::frameCount()) + ":";
    if (Input::GetKeyDown(Key::Escape)) seen.push_back(f + "escape down");
    if (Input::GetKeyUp(Key::Escape)) seen.push_back(f + "escape up");
    if (Input::pointerPressed()) {
      Vec2 p = Input::pointerPosition();
      seen.push_back(f + "press " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    if (Input::pointerReleased()) seen.push_back(f + "release");
  }
};

using InputScriptEngineTest = EngineFixture;

TEST_F(InputScriptEngineTest, StepsArriveInTheirFramesAndQuitStopsTheRun) {
  InputScript script;
  std::string error;
  // Design (100, 280) is window (100, 1000) with the origin at the bottom left.
  ASSERT_TRUE(script.Parse("3 key escape\n5 tap 100 280\n8 quit\n", "t", error)) << error;
  script.Install(*engine);
  auto* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
  // The limit of 100 ends the loop should the quit step not arrive.
  int frames = 0;
  while (engine->Step() && frames < 100) ++frames;
  // The counter stands one past the last frame that ran.
  EXPECT_EQ(engine->frame(), 9u);  // frame 8 ran, then the run ended
  // One key or tap step spreads over two frames: escape goes down in 3 and up in 4, the tap
  // presses in 5 and releases in 6. Its y is counted from the opposite edge, so 280 arrives as
  // 1000, the two adding up to 1280.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"3:escape down", "4:escape up", "5:press 100,1000", "6:release"}));
}

}  // namespace
