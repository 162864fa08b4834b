// Text costs on the software renderer at 720x1280, for the in-run labels
// ("PERFECT!!" at 80 pixels, outline 4) and the HUD's counters:
//   BM_TextDrawOutlined/parts   one outlined label copied by its inked parts
//   BM_TextDrawOutlined/whole   the same texture as one blended copy
//   BM_TextDrawOutlined/sides   the same text drawn as before baking: the
//                               white text 12 times round in the outline
//                               colour, then once in its own (reference)
//   BM_TextRasterCounter        a new distance counter ("123m", 56 pixels,
//                               outline 5) rasterised, as when it changes
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "BenchOptions.h"
#include "platform/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLayout.h"

namespace {

TextStyle LabelStyle(bool outlined) {
  TextStyle st;
  st.lang = "en";
  st.size = 80;
  st.bold = true;
  st.color = {0.97f, 0.74f, 0.25f, 1};
  if (outlined) {
    st.outlineColor = {0.17f, 0.11f, 0.08f, 1};
    st.outlineWidth = 4;
  }
  return st;
}

std::unique_ptr<Engine> StartEngine() {
  auto engine = std::make_unique<Engine>(BenchOptions("text"));
  RenderSystem::Install(*engine);
  if (!engine->Init()) return nullptr;
  engine->Step();
  return engine;
}

enum class Mode { Parts, Whole, Sides };

void DrawOutlined(benchmark::State& state, Mode mode) {
  auto engine = StartEngine();
  if (!engine) {
    state.SkipWithError("engine did not start");
    return;
  }
  SDL_Renderer* r = engine->window().sdlRenderer();
  auto baked = TextLayout::Render("PERFECT!!", LabelStyle(true));
  auto white = TextLayout::Render("PERFECT!!", LabelStyle(false));
  if (!baked || !white) {
    state.SkipWithError("no font");
    return;
  }
  const float x = std::round(360 - baked->width * 0.5f), y = std::round(640 - baked->height * 0.5f);
  for (auto _ : state) {
    if (mode == Mode::Parts) {
      baked->Draw(r, x, y, float(baked->width), float(baked->height), Color::White());
    } else if (mode == Mode::Whole) {
      SDL_SetTextureBlendMode(baked->sdl, SDL_BLENDMODE_BLEND);
      SDL_FRect d = {x, y, float(baked->width), float(baked->height)};
      SDL_RenderCopyF(r, baked->sdl, nullptr, &d);
    } else {
      SDL_SetTextureColorMod(white->sdl, 43, 29, 20);
      for (int i = 0; i < 12; ++i) {
        float a = 2.0f * 3.14159265f * float(i) / 12;
        SDL_FRect d = {x + 4 + std::cos(a) * 4, y + 4 + std::sin(a) * 4, float(white->width), float(white->height)};
        SDL_RenderCopyF(r, white->sdl, nullptr, &d);
      }
      SDL_SetTextureColorMod(white->sdl, 247, 189, 64);
      SDL_FRect d = {x + 4, y + 4, float(white->width), float(white->height)};
      SDL_RenderCopyF(r, white->sdl, nullptr, &d);
    }
    SDL_RenderFlush(r);
  }
  state.counters["parts"] = double(baked->parts.size());
  baked.reset();
  white.reset();
  engine->Shutdown();
}

void BM_TextDrawOutlined_parts(benchmark::State& state) { DrawOutlined(state, Mode::Parts); }
void BM_TextDrawOutlined_whole(benchmark::State& state) { DrawOutlined(state, Mode::Whole); }
void BM_TextDrawOutlined_sides(benchmark::State& state) { DrawOutlined(state, Mode::Sides); }
BENCHMARK(BM_TextDrawOutlined_parts)->Name("BM_TextDrawOutlined/parts")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextDrawOutlined_whole)->Name("BM_TextDrawOutlined/whole")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextDrawOutlined_sides)->Name("BM_TextDrawOutlined/sides")->Unit(benchmark::kMicrosecond);

void BM_TextRasterCounter(benchmark::State& state) {
  auto engine = StartEngine();
  if (!engine) {
    state.SkipWithError("engine did not start");
    return;
  }
  TextStyle st = LabelStyle(true);
  st.size = 56;
  st.color = Color::White();
  st.outlineWidth = 5;
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Render(std::to_string(100 + n++ % 900) + "m", st));
  engine->Shutdown();
}
BENCHMARK(BM_TextRasterCounter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
