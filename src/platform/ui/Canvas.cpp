/*
 * Flattens an object tree into a list of graphics with their pixel rectangle, scale, clip, alpha
 * and pointer flags, then draws or hashes that list. Layout finds the scale and starts Walk, which
 * recurses through the children and appends items in draw order. Draw, AddDrawState and the
 * pointer's hit test read the same list, so its order decides both what is painted on top and what
 * is hit first. The items hold plain pointers, so they describe the tree only as it stood at the
 * last Layout.
 */
#include "platform/ui/Canvas.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/render/DrawHash.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  // Blending the logarithms makes doubling and halving weigh the same. A 1440 x 1280 output
  // against 720 x 1280 gives w = 1 and h = 0; a match of 0.5 then yields 2^0.5, about 1.41.
  float w = std::log2(float(screenWidth) / referenceResolution.x);
  float h = std::log2(float(screenHeight) / referenceResolution.y);
  return std::exp2(Lerp(w, h, Clamp01(matchWidthOrHeight)));
}

void Canvas::OnEnable() { s_all.push_back(this); }

void Canvas::OnDisable() { std::erase(s_all, this); }

long long Canvas::SortKey() const {
  // The layer outweighs sortingOrder as long as orders stay well below a million: layer order 2
  // with sortingOrder 5 gives 1002000005.
  return (long long)(SortingLayers::Order(sortingLayerName()) + 1000) * 1000000LL + sortingOrder;
}

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that don't overlap give a size of zero, not a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void Canvas::Layout(int screenWidth, int screenHeight) {
  m_screenW = screenWidth;
  m_screenH = screenHeight;
  // A nested canvas (a layer of the UI root) scales like the canvas above it.
  const CanvasScaler* scaler = gameObject()->GetComponentInParent<CanvasScaler>();
  m_scale = scaler ? scaler->ScaleFactor(screenWidth, screenHeight) : 1.0f;
  m_size = {float(screenWidth) / m_scale, float(screenHeight) / m_scale};
  m_items.clear();
  Frame root;
  root.local = {0, 0, m_size.x, m_size.y};
  root.origin = {0, 0};
  root.scale = {m_scale, m_scale};
  Walk(gameObject(), root, 1, true, true, false, {}, true);
}

void Canvas::Walk(GameObject* obj, const Frame& parent, float alpha, bool blocks, bool interactable, bool clipped,
                  Rect clip, bool isRoot) {
  if (!obj->activeInHierarchy() || obj->isDestroying()) return;
  // An enabled nested canvas lays out its own subtree; under a disabled one the graphics join this
  // canvas's list.
  if (!isRoot)
    if (Canvas* nested = obj->GetComponent<Canvas>(); nested && nested->enabled()) return;

  Frame f;
  RectTransform* rt = obj->GetComponent<RectTransform>();
  if (isRoot) {
    f = parent;
  } else {
    Transform* t = obj->transform();
    Rect local;
    Vec2 pivot = {0.5f, 0.5f};
    if (rt) {
      local = rt->LocalRect(parent.local);
      pivot = rt->pivot;
    } else {
      // Without a RectTransform the object passes on its parent's rectangle, shifted by its
      // position, so anchors further down still have a size to resolve against.
      Vec2 off = t->localPosition().xy();
      local = {parent.local.x + off.x, parent.local.y + off.y, parent.local.width, parent.local.height};
    }
    Vec2 s = t->localScale().xy();
    Vec2 pivotPos = {local.x + local.width * pivot.x, local.y + local.height * pivot.y};
    f.local = local;
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // Moves the origin so that scaling leaves the pivot where it was. With parent scale 1 and
    // origin 0, a rectangle from x 100 to 300 with a centred pivot and s = 0.5 gets origin 200 *
    // 0.5 = 100, and so covers 150 to 250, still centred on 200.
    f.origin = {parent.origin.x + parent.scale.x * pivotPos.x * (1 - s.x),
                parent.origin.y + parent.scale.y * pivotPos.y * (1 - s.y)};
    f.angle = parent.angle + t->localRotation();
  }
  Rect screen = {f.origin.x + f.scale.x * f.local.x, f.origin.y + f.scale.y * f.local.y, f.scale.x * f.local.width,
                 f.scale.y * f.local.height};
  if (rt) {
    rt->m_screenRect = screen;
    rt->m_screenScale = f.scale;
  }
  // Applied before the graphics are collected, so a group also affects those on its own object.
  if (const CanvasGroup* g = obj->GetComponent<CanvasGroup>(); g && g->enabled()) {
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
    interactable = interactable && g->interactable;
  }
  for (const auto& c : obj->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    // The rectangle is not turned by the angle; the graphic receives the summed angle separately.
    g->m_drawAngle = f.angle;
    m_items.push_back({g, screen, f.scale, clip, clipped, alpha, blocks, interactable});
  }
  // Comes after this object's own graphics, so a mask clips its descendants only; nested masks
  // narrow the clip further.
  if (const RectMask* m = obj->GetComponent<RectMask>(); m && m->enabled()) {
    clip = clipped ? Intersect(clip, screen) : screen;
    clipped = true;
  }
  // Index loop: drawing never changes the tree, but layout may run from input.
  const auto& kids = obj->children();
  for (size_t i = 0; i < kids.size(); ++i) Walk(kids[i].get(), f, alpha, blocks, interactable, clipped, clip, false);
}

void Canvas::Draw(const RenderContext& ctx) {
  // The layout made by AddDrawState is reused for one Draw, and only in the same frame at the same
  // output size.
  if (!m_laidOutForDraw || m_laidOutFrame != Time::frameCount() || m_screenW != ctx.screenWidth ||
      m_screenH != ctx.screenHeight)
    Layout(ctx.screenWidth, ctx.screenHeight);
  m_laidOutForDraw = false;
  bool clipping = false;
  for (const Item& it : m_items) {
    // Invisible items are skipped here but stay in the list, where the hit test can still find
    // them.
    if (it.alpha <= 0) continue;
    if (it.clipped) {
      // SDL counts y from the top: in an output 1280 high, a clip at y 100 with height 200 starts
      // at row 980.
      SDL_Rect r = {int(std::floor(it.clip.x)), int(std::floor(ctx.screenHeight - it.clip.y - it.clip.height)),
                    int(std::ceil(it.clip.width)), int(std::ceil(it.clip.height))};
      SDL_RenderSetClipRect(ctx.renderer, &r);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(ctx.renderer, nullptr);
      clipping = false;
    }
    Rect topLeft = {it.rect.x, ctx.screenHeight - it.rect.y - it.rect.height, it.rect.width, it.rect.height};
    it.graphic->DrawGraphic(ctx, topLeft, it.scale, it.alpha);
  }
  // Leaves no clip behind for whatever is drawn next with this renderer.
  if (clipping) SDL_RenderSetClipRect(ctx.renderer, nullptr);
}

bool Canvas::AddDrawState(DrawHash& hash, const RenderContext& ctx) {
  // The layout also places the rectangles the event system hits, so it
  // stays current on frames that are not drawn.
  Layout(ctx.screenWidth, ctx.screenHeight);
  m_laidOutForDraw = true;
  m_laidOutFrame = Time::frameCount();
  bool known = true;
  hash.Add(uint64_t(m_items.size()));
  for (const Item& it : m_items) {
    hash.Add(it.graphic);
    // Where a graphic that moves by itself stands is ambient motion.
    DrawHash where;
    where.Add(it.rect).Add(it.scale).Add(it.graphic->m_drawAngle);
    if (it.graphic->transform()->InAmbientMotion())
      hash.AddAmbient(where);
    else
      hash.Add(where.value());
    hash.Add(it.clipped).Add(it.alpha);
    if (it.clipped) hash.Add(it.clip);
    // The call stands before `known` so that each visible graphic still adds its state after an
    // earlier one has returned false.
    if (it.alpha > 0) known = it.graphic->AddDrawState(hash) && known;
  }
  return known;
}

namespace {
const TemplateTypeRegistrar<Canvas> registrar("Canvas", [](auto& type) {
  type.Setter("sortingLayer", &Canvas::SetSortingLayerName).Field("sortingOrder", &Canvas::sortingOrder);
});
}  // namespace
