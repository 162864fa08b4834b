#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawHash.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RasterDiskCache.h"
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
  // Only the first visible renderer is asked: if a covering one came second, whatever is drawn
  // before it could blend with stale pixels of the last frame.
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

// The frame's renderers in hierarchy order (sorted by the caller, which may
// resolve their layers) and its enabled cameras by depth.
void CollectFrame(const Scene& scene, std::vector<Entry>& world, std::vector<Entry>& screen,
                  std::vector<Camera*>& cameras) {
  int index = 0;
  for (const auto& root : scene.roots()) Walk(root.get(), true, world, screen, cameras, index);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}
}  // namespace

RenderSystem* RenderSystem::Install(Engine& engine) {
  if (auto* existing = engine.GetSystem<RenderSystem>()) return existing;
  // The software path renders about four times faster when SDL does not put
  // a second, accelerated renderer behind the window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef __GLIBC__
  // Pictures are made (on worker threads too) and dropped as screens change;
  // glibc's sliding mmap threshold would keep freed ones in the heap.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  engine.window().clearOnBeginDraw = false;
  return static_cast<RenderSystem*>(engine.AddSystem(std::make_unique<RenderSystem>(engine)));
}

RenderSystem::RenderSystem(Engine& engine) : m_engine(engine) { s_instance = this; }

RenderSystem::~RenderSystem() {
  // A newer system may have taken the slot, and it must stay registered.
  if (s_instance == this) s_instance = nullptr;
}

void RenderSystem::OnShutdown() {
  // Textures belong to the renderer the window is about to destroy.
  TextCache::Clear();
  TextureCache::Clear();
  TextureCache::SetRenderer(nullptr);
  RasterDiskCache::Drain();
  SoftwareRaster::ForgetAll();
  FontLibrary::Clear();
}


bool RenderSystem::Signature(uint64_t& out, uint64_t& ambient) {
  std::vector<Entry> world, screen;
  std::vector<Camera*> cameras;
  CollectFrame(m_engine.scene(), world, screen, cameras);
  for (auto& e : world) e.layer = e.renderer->ResolvedLayerOrder();
  for (auto& e : screen) e.layer = e.renderer->ResolvedLayerOrder();
  SortEntries(world);
  SortEntries(screen);

  DrawHash hash;
  RenderContext ctx;
  ctx.renderer = m_engine.window().sdlRenderer();
  ctx.screenWidth = m_engine.window().width();
  ctx.screenHeight = m_engine.window().height();
  hash.Add(ctx.screenWidth).Add(ctx.screenHeight).Add(m_engine.window().clearColor);
  bool known = true;
  for (Camera* cam : cameras) {
    ctx.camera = cam;
    ctx.cameraPosition = cam->transform()->position().xy();
    ctx.pixelsPerUnit = cam->pixelsPerUnit();
    hash.Add(cam).Add(ctx.cameraPosition).Add(ctx.pixelsPerUnit).Add(cam->clearFlags).Add(cam->backgroundColor);
    for (const Entry& e : world) {
      if (!cam->SeesLayer(e.renderer->gameObject()->layer)) continue;
      hash.Add(e.renderer);
      const Transform* t = e.renderer->transform();
      if (t->InAmbientMotion())
        hash.AddAmbient(DrawHash().Add(t->localToWorld()));
      else
        hash.Add(t->localToWorld());
      known = e.renderer->AddDrawState(hash, ctx) && known;
    }
  }
  ctx.camera = nullptr;
  ctx.cameraPosition = {ctx.screenWidth * 0.5f, ctx.screenHeight * 0.5f};
  ctx.pixelsPerUnit = 1;
  for (const Entry& e : screen) {
    hash.Add(e.renderer);
    known = e.renderer->AddDrawState(hash, ctx) && known;
  }
  out = hash.value();
  ambient = hash.ambient();
  return known;
}

PictureChange RenderSystem::NeedsRedraw() {
  if (!m_engine.window().sdlRenderer()) return PictureChange::None;
  uint64_t signature = 0, ambient = 0;
  const bool known = Signature(signature, ambient);
  const uint64_t adopted = TextureCache::AdoptFinishedArt();
  const bool changed = !known || !m_haveSignature || signature != m_lastSignature || adopted != m_lastAdopted;
  m_lastAdopted = adopted;
  const bool moved = ambient != m_lastAmbient;
  m_lastSignature = signature;
  m_lastAmbient = ambient;
  m_haveSignature = known;
  return changed ? PictureChange::Changed : moved ? PictureChange::Ambient : PictureChange::None;
}

void RenderSystem::OnRender() {
  SDL_Renderer* sdl = m_engine.window().sdlRenderer();
  if (!sdl) return;
  TextureCache::SetRenderer(sdl);

  std::vector<Entry> world, screen;
  std::vector<Camera*> cameras;
  CollectFrame(m_engine.scene(), world, screen, cameras);
  for (auto& e : world) e.layer = e.renderer->ResolvedLayerOrder();
  for (auto& e : screen) e.layer = e.renderer->ResolvedLayerOrder();
  SortEntries(world);
  SortEntries(screen);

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
  TextureCache::Trim(m_engine.frame());
  FontLibrary::Trim(m_engine.frame());
  RasterDiskCache::Flush();
}
