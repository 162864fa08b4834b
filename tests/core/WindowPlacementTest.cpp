/*
 * Runs saved window placements, as JSON text, through Window::ParsePlacement against a fixed
 * two-display desktop. Each table row gives the text, whether it loads, the placement expected and
 * a piece of the warning. The loop parses every row into a fresh placement and warning list, so
 * rows do not affect each other. Bad values are replaced or clamped with one warning, while text
 * that is not a usable object is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Window.h"

namespace {

// Two displays side by side; the first loses 24 pixels to a panel.
Window::Desktop TwoDisplays() {
  Window::Desktop d;
  d.displays = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
  d.usable = {0, 0, 1280, 1000};
  d.defaultW = 540;
  d.defaultH = 960;
  return d;
}

Window::Placement At(int x, int y, int w, int h, bool fullscreen = false) {
  return Window::Placement{x, y, w, h, false, fullscreen, true};
}

// Position 0, 0 is what a centred result must carry, since the loop compares x and y for these
// rows as well.
Window::Placement Centred(int w, int h, bool fullscreen = false) {
  return Window::Placement{0, 0, w, h, true, fullscreen, true};
}

struct Case {
  std::string text;
  bool ok;
  Window::Placement expected;
  const char* warning;  // a fragment of the one warning, "" for none
};

TEST(WindowPlacementTest, DamagedFilesLoadWhatTheyCan) {
  // The brackets balance, so the text is well formed and only its depth can be the reason to
  // refuse it.
  const std::string deep = R"({"x":)" + std::string(50000, '[') + std::string(50000, ']') + "}";
  // Position and size each fall back as a pair: a bad h also drops w = 600 for the default 540 x
  // 960, and a bad x centres the window despite a good y. Clamping keeps the whole window on the
  // desktop: the displays end at 1280 + 1920 = 3200, so the largest x for a width of 540 is 2660.
  const Case cases[] = {
      {R"({"x":100,"y":20,"w":540,"h":960,"fullscreen":true})", true, At(100, 20, 540, 960, true), ""},
      {R"({"x":100,"y":20,"w":540,"h":960})", true, At(100, 20, 540, 960), ""},
      {R"({"x":2000,"y":40,"w":600,"h":1000,"fullscreen":false})", true, At(2000, 40, 600, 1000), ""},
      // A wrong kind of value is ignored, the rest kept.
      {R"({"x":100,"y":20,"w":540,"h":960,"fullscreen":1})", true, At(100, 20, 540, 960), "window.json: fullscreen"},
      {R"({"x":100,"y":20,"w":540,"h":960,"fullscreen":"yes"})", true, At(100, 20, 540, 960),
       "window.json: fullscreen"},
      {R"({"x":100,"y":20,"w":540,"h":960,"fullscreen":null})", true, At(100, 20, 540, 960), "window.json: fullscreen"},
      {R"({"x":"100","y":20,"w":600,"h":900,"fullscreen":true})", true, Centred(600, 900, true), "window.json: x"},
      {R"({"x":100,"y":20,"w":600,"h":1.5})", true, At(100, 20, 540, 960), "window.json: h"},
      {R"({"x":100,"y":20,"w":600,"fullscreen":true})", true, At(100, 20, 540, 960, true), "window.json: h"},
      // Out of range: clamped onto the nearest display, or into the usable area.
      {R"({"x":2147483647,"y":20,"w":540,"h":960})", true, At(3200 - 540, 20, 540, 960), "window.json: x"},
      {R"({"x":-99999999999,"y":-2147483648,"w":540,"h":960})", true, At(0, 0, 540, 960), "window.json: x"},
      {R"({"x":100,"y":20,"w":2147483647,"h":960})", true, At(100, 20, 1280, 960), "window.json: w"},
      {R"({"x":100,"y":20,"w":10,"h":960})", true, At(100, 20, 540, 960), "window.json: w"},
      // Nothing to restore.
      {R"([1,2])", false, {}, "window.json"},
      {R"({"x":)", false, {}, "window.json: not valid JSON"},
      {deep, false, {}, "nested deeper than"},
  };
  for (const Case& c : cases) {
    // Cut short because the deep row is over 100,000 characters long.
    SCOPED_TRACE(c.text.substr(0, 80));
    Window::Placement got;
    std::vector<std::string> warnings;
    EXPECT_EQ(Window::ParsePlacement(c.text, "window.json", TwoDisplays(), got, warnings), c.ok);
    if (c.ok) {
      EXPECT_EQ(got.x, c.expected.x);
      EXPECT_EQ(got.y, c.expected.y);
      EXPECT_EQ(got.w, c.expected.w);
      EXPECT_EQ(got.h, c.expected.h);
      EXPECT_EQ(got.centred, c.expected.centred);
      EXPECT_EQ(got.fullscreen, c.expected.fullscreen);
      EXPECT_TRUE(got.known);
    }
    if (*c.warning == '\0') {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    } else {
      // Exactly one, even for the row where both x and y are out of range.
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
  }
}

}  // namespace
