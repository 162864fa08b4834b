#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureCache.h"

namespace {
struct Entry {
  Renderer* renderer;
  int layer, order, hierarchy;
};

// One walk of the active scene for the frame's renderers and its cameras,
// each in hierarchy order. Cameras are found under objects being destroyed
// too (they still look until the frame ends); renderers are not.
void Walk(const GameObject* obj, bool drawn, std::vector<Entry>& world, std::vector<Entry>& screen,
          std::vector<Camera*>& cameras, int& index) {
  if (!obj->activeInHierarchy()) return;
  drawn = drawn && !obj->isDestroying();
  for (const auto& c : obj->components()) {
    if (Renderer* r = c->AsRenderer()) {
      if (drawn && r->enabled()) (r->IsScreenSpace() ? screen : world).push_back({r, 0, r->sortingOrder, index++});
    } else if (Camera* cam = c->AsCamera()) {
      if (!cam->isDestroyed() && cam->enabled()) cameras.push_back(cam);
    }
  }
  for (const auto& child : obj->children()) Walk(child.get(), drawn, world, screen, cameras, index);
}

// Whether the first renderer `cam` draws paints its whole view opaquely.
bool FirstCovers(const std::vector<Entry>& world, const Camera& cam, const RenderContext& ctx) {
  for (const Entry& e : world)
    if (cam.SeesLayer(e.renderer->gameObject()->layer)) return e.renderer->CoversView(ctx);
  return false;
}

void SortEntries(std::vector<Entry>& v) {
  std::sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.hierarchy < b.hierarchy;
  });
}
}  // namespace

RenderSystem* RenderSystem::Install(Engine& engine) {
  if (auto* existing = engine.GetSystem<RenderSystem>()) return existing;
  // The software path renders about four times faster when SDL does not put
  // a second, accelerated renderer behind the window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  engine.window().clearOnBeginDraw = false;
  return static_cast<RenderSystem*>(engine.AddSystem(std::make_unique<RenderSystem>(engine)));
}

RenderSystem::RenderSystem(Engine& engine) : m_engine(engine) { s_instance = this; }

RenderSystem::~RenderSystem() {
  if (s_instance == this) s_instance = nullptr;
}

void RenderSystem::OnShutdown() {
  // Textures belong to the renderer the window is about to destroy.
  TextCache::Clear();
  TextureCache::Clear();
  TextureCache::SetRenderer(nullptr);
  SoftwareRaster::ForgetAll();
  FontLibrary::Clear();
}

void RenderSystem::OnRender() {
  SDL_Renderer* sdl = m_engine.window().sdlRenderer();
  if (!sdl) return;
  TextureCache::SetRenderer(sdl);

  std::vector<Entry> world, screen;
  std::vector<Camera*> cameras;
  int index = 0;
  for (const auto& root : m_engine.scene().roots()) Walk(root.get(), true, world, screen, cameras, index);
  for (auto& e : world) e.layer = e.renderer->ResolvedLayerOrder();
  for (auto& e : screen) e.layer = e.renderer->ResolvedLayerOrder();
  SortEntries(world);
  SortEntries(screen);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  m_drawn.clear();
  RenderContext ctx;
  ctx.renderer = sdl;
  ctx.screenWidth = m_engine.window().width();
  ctx.screenHeight = m_engine.window().height();
  SDL_RenderSetClipRect(sdl, nullptr);
  // One clear a frame: the first camera's colour when it clears, else the
  // window's. Later clearing cameras still wipe what was drawn before them.
  auto clear = [sdl](Color bg) {
    SDL_SetRenderDrawColor(sdl, Uint8(Clamp01(bg.r) * 255 + 0.5f), Uint8(Clamp01(bg.g) * 255 + 0.5f),
                           Uint8(Clamp01(bg.b) * 255 + 0.5f), 255);
    SDL_RenderClear(sdl);
  };
  if (cameras.empty() || cameras.front()->clearFlags != Camera::ClearFlags::SolidColor)
    clear(m_engine.window().clearColor);
  for (Camera* cam : cameras) {
    ctx.camera = cam;
    ctx.cameraPosition = cam->transform()->position().xy();
    ctx.pixelsPerUnit = cam->pixelsPerUnit();
    // None under a first draw that paints the whole view opaquely (a map).
    if (cam->clearFlags == Camera::ClearFlags::SolidColor && !(cam == cameras.front() && FirstCovers(world, *cam, ctx)))
      clear(cam->backgroundColor);
    for (const Entry& e : world) {
      if (!cam->SeesLayer(e.renderer->gameObject()->layer)) continue;
      e.renderer->Draw(ctx);
      m_drawn.push_back(e.renderer);
    }
  }

  ctx.camera = nullptr;
  ctx.cameraPosition = {ctx.screenWidth * 0.5f, ctx.screenHeight * 0.5f};
  ctx.pixelsPerUnit = 1;
  for (const Entry& e : screen) {
    e.renderer->Draw(ctx);
    m_drawn.push_back(e.renderer);
  }
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  TextCache::Trim(m_engine.frame());
}
