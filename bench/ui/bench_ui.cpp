// Frame cost of a screen of 200 interface elements (100 images with 100
// labels over them) drawn through the UI toolkit (canvas layout, anchored
// rectangles, images, labels) with the software renderer at 720x1280.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchOptions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

// Puts both anchors on one point, which gives a rectangle of fixed `size`. Callers that want to
// fill the parent pass a zero size and then move anchorMax to {1, 1}.
RectTransform* Rect(GameObject* o, Vec2 anchor, Vec2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  return rt;
}

// A 5 x 20 grid of buttons from the game's own art, each with a label.
Label* Populate() {
  GameObject* root = GameObject::Create("Screen");
  auto* rt = Rect(root, {0, 0}, {0, 0});
  rt->anchorMax = {1, 1};
  root->AddComponent<Canvas>()->SetSortingLayerName("UI");
  root->AddComponent<CanvasScaler>();
  const char* art[] = {"UI/Sprites/btn_green", "UI/Sprites/btn_blue", "UI/Sprites/btn_grey"};
  const char* words[] = {"Play", "Stage 12", "Coins 1,250", "Best 3,400 m", "Settings", "<color=#FFD700>NEW</color>"};
  Label* first = nullptr;
  for (int i = 0; i < 100; ++i) {
    GameObject* img = GameObject::Create("img" + std::to_string(i), root);
    // Integer division gives the row and the remainder the column: i = 7 is column 2, row 1, at
    // (0.5, 0.922). The last row, 19, lies at 0.058, so all anchors stay within the screen.
    Rect(img, {0.1f + 0.2f * float(i % 5), 0.97f - 0.048f * float(i / 5)}, {130, 56});
    auto* image = img->AddComponent<Image>();
    image->SetSprite(std::string(art[i % 3]));
    // The same remainder picks the art, so the 34 images drawn sliced are exactly those with
    // btn_green.
    if (i % 3 == 0) image->type = Image::Type::Sliced;
    // The label is a child of its image and stretched over it, so it takes its place from the
    // button and needs no grid position of its own.
    GameObject* lbl = GameObject::Create("lbl" + std::to_string(i), img);
    Rect(lbl, {0, 0}, {0, 0})->anchorMax = {1, 1};
    auto* label = lbl->AddComponent<Label>();
    label->SetText(words[i % 6]);
    label->fontSize = 24;
    label->lang = "en";
    if (!first) first = label;
  }
  return first;
}

void RunFrames(benchmark::State& state, bool changeText) {
  EngineOptions o = BenchOptions("ui");
  Engine engine(o);
  RenderSystem::Install(engine);
  EventSystem::Install(engine);
  if (!engine.Init()) {
    state.SkipWithError("engine did not start");
    return;
  }
  Label* counter = Populate();
  for (int i = 0; i < 3; ++i) engine.Step();  // rasterise once
  int n = 0;
  for (auto _ : state) {
    // The number grows each frame, so no text repeats within a run and each frame needs a label
    // text it has not shown before. The SetText() call is timed along with the step.
    if (changeText) counter->SetText("Score " + std::to_string(n++));
    engine.Step();
  }
  // 100 images and 100 labels; the root canvas object is not counted.
  state.counters["elements"] = 200;
}

void BM_UiScreen200Elements(benchmark::State& state) { RunFrames(state, false); }
void BM_UiScreen200ElementsOneLabelChanging(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

// At least two seconds of measuring for each benchmark, to steady the average.
BENCHMARK(BM_UiScreen200Elements)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_UiScreen200ElementsOneLabelChanging)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
