#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Window.h"

namespace {

// What window.json's text reads as: a damaged or foreign file gives no
// placement (the window opens at the default size), never an exception.
TEST(WindowPlacement, ReadsTheKeptGeometryAndRefusesDamage) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    Window::Placement expected;
  };
  const Case cases[] = {
      {"windowed", R"({"x":100,"y":-50,"w":405,"h":720,"fullscreen":false})", true, {100, -50, 405, 720, false}},
      {"fullscreen", R"({"x":0,"y":0,"w":720,"h":1280,"fullscreen":true})", true, {0, 0, 720, 1280, true}},
      {"no_fullscreen", R"({"x":1,"y":2,"w":300,"h":500})", true, {1, 2, 300, 500, false}},
      {"fullscreen_not_bool", R"({"x":1,"y":2,"w":300,"h":500,"fullscreen":1})", true, {1, 2, 300, 500, false}},
      {"missing_h", R"({"x":1,"y":2,"w":300})", false, {}},
      {"w_as_text", R"({"x":1,"y":2,"w":"300","h":500})", false, {}},
      {"array", R"([1,2,300,500])", false, {}},
      {"not_json", "{\"x\":1,", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Window::Placement> p;
    ASSERT_NO_THROW(p = Window::ParsePlacement(c.text));
    ASSERT_EQ(p.has_value(), c.ok);
    if (!p) continue;
    EXPECT_EQ(p->x, c.expected.x);
    EXPECT_EQ(p->y, c.expected.y);
    EXPECT_EQ(p->w, c.expected.w);
    EXPECT_EQ(p->h, c.expected.h);
    EXPECT_EQ(p->fullscreen, c.expected.fullscreen);
  }
}

}  // namespace
