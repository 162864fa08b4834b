// Frame cost of a UI-like screen on the software renderer at 720x1280:
// 100 images (SVG buttons and panels of a few sizes) and 100 text labels,
// drawn through the render system as the game draws them. Screen-space
// items stand in for a canvas: each draws in pixels after the cameras.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchOptions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawQuad.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"

namespace {
std::string Button(const char* fill) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='80' viewBox='0 0 200 80'>") +
         "<rect x='3' y='3' width='194' height='74' rx='18' fill='" + fill +
         "' stroke='#2b1d14' stroke-width='6'/><rect x='14' y='10' width='172' height='22' rx='11' "
         "fill='#ffffff' fill-opacity='0.35'/></svg>";
}

void Populate() {
  TextureCache::LoadFromBytes("Bench/green", Button("#5cc43c"));
  TextureCache::LoadFromBytes("Bench/orange", Button("#f59a23"));
  TextureCache::LoadFromBytes(
      "Bench/panel",
      "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96'>"
      "<circle cx='48' cy='48' r='44' fill='#3c7fd6' stroke='#2b1d14' stroke-width='6'/></svg>");
  const char* art[] = {"Bench/green", "Bench/orange", "Bench/panel"};
  const char* words[] = {"Play", "Stage 12", "Coins 1,250", "Best 3,400 m", "Settings", "<color=#FFD700>NEW</color>"};
  for (int i = 0; i < 100; ++i) {
    // A 5 x 20 grid over the design screen, images under their labels.
    float x = -2.8f + (i % 5) * 1.4f, y = 6.0f - (i / 5) * 0.62f;
    GameObject* img = GameObject::Create("img" + std::to_string(i));
    img->transform()->SetLocalPosition({x, y, 0});
    auto* s = img->AddComponent<SpriteRenderer>();
    s->SetSprite(art[i % 3]);
    s->SetSortingLayerName("UI");
    if (i % 3 == 0) s->size = {1.3f, 0.52f};  // stretched: a scaled copy
    GameObject* lbl = GameObject::Create("lbl" + std::to_string(i));
    lbl->transform()->SetLocalPosition({x, y, 0});
    auto* t = lbl->AddComponent<TextRenderer>();
    t->SetText(words[i % 6]);
    t->style.size = 26;
    t->style.lang = "en";
    t->style.align = TextAlign::Center;
    t->SetSortingLayerName("UI");
    t->sortingOrder = 1;
  }
}

void RunFrames(benchmark::State& state, bool changeText) {
  EngineOptions o = BenchOptions("render");
  Engine engine(o);
  RenderSystem::Install(engine);
  if (!engine.Init()) {
    state.SkipWithError("engine did not start");
    return;
  }
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  Populate();
  for (int i = 0; i < 3; ++i) engine.Step();  // rasterise once
  int n = 0;
  TextRenderer* counter = nullptr;
  if (changeText) counter = engine.scene().Find("lbl0")->GetComponent<TextRenderer>();
  for (auto _ : state) {
    if (counter) counter->SetText("Score " + std::to_string(n++));
    engine.Step();
  }
  state.counters["elements"] = 200;
}

void BM_Render200UiElements(benchmark::State& state) { RunFrames(state, false); }
void BM_Render200UiElementsOneLabelChanging(benchmark::State& state) { RunFrames(state, true); }
}  // namespace

BENCHMARK(BM_Render200UiElements)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Render200UiElementsOneLabelChanging)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
