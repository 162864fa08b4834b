/*
 * Moves a keyboard focus over the Selectable controls on the canvases, presses the focused one and
 * draws a ring round it. OnInput turns keys into Move or Submit, which rely on rectangles that
 * Targets collects afresh, so the focus follows layout changes and popups. A pointer press or a
 * suspension hides the ring but keeps m_focus, so navigation resumes there. OnRender records what
 * it drew, and NeedsRedraw compares against that.
 */
#include "platform/ui/FocusNavigation.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"

namespace {
struct Direction {
  Key key, alt;
  Vec2 way;  // screen pixels, y up
};
// OnInput acts on the first entry whose key went down and stops, so this order settles ties: Left
// and Up in the same frame move left.
constexpr Direction Directions[] = {{Key::Left, Key::A, {-1, 0}},
                                    {Key::Right, Key::D, {1, 0}},
                                    {Key::Up, Key::W, {0, 1}},
                                    {Key::Down, Key::S, {0, -1}}};

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

FocusNavigation* FocusNavigation::Install(Engine& engine) {
  if (s_instance) return s_instance;
  return static_cast<FocusNavigation*>(engine.AddSystem(std::make_unique<FocusNavigation>(engine)));
}

FocusNavigation::FocusNavigation(Engine& engine) : m_engine(engine) { s_instance = this; }

FocusNavigation::~FocusNavigation() {
  if (s_instance == this) s_instance = nullptr;
}

Selectable* FocusNavigation::focused() const { return m_focus.Get(); }

bool FocusNavigation::ringVisible() const { return m_visible && m_focus.Get(); }

void FocusNavigation::KeysTakenByGame() {
  m_taken = true;
  m_takenFrame = m_engine.frame();
}

// A call in frame 100 holds through 101 and lapses at 102, so a caller that repeats it from a
// later phase, as InputField::Update does, still covers the next OnInput. m_taken keeps the
// initial m_takenFrame of 0 from suspending the first frames.
bool FocusNavigation::Suspended() const { return m_taken && m_engine.frame() <= m_takenFrame + 1; }

std::vector<FocusNavigation::Target> FocusNavigation::Targets() {
  std::vector<Target> out;
  EventSystem* events = EventSystem::Instance();
  if (!events) return out;
  events->LayoutCanvases();
  for (const Canvas* canvas : Canvas::All())
    for (const Canvas::Item& item : canvas->items()) {
      if (!item.interactable || item.rect.width <= 0 || item.rect.height <= 0) continue;
      // Several graphics can lead to the same control, so a later one adjusts the rectangle
      // already listed instead of adding a duplicate.
      auto* control = dynamic_cast<Selectable*>(EventSystem::NearestHandler(item.graphic->gameObject(), false));
      if (!control || !control->interactable()) continue;
      auto known = std::find_if(out.begin(), out.end(), [&](const Target& t) { return t.control == control; });
      // The control's own picture is its outline; its children (a label, an
      // icon) only widen it when it draws nothing itself.
      const bool own = item.graphic == control->targetGraphic || item.graphic->gameObject() == control->gameObject();
      if (known == out.end())
        out.push_back({control, item.rect});
      else if (own)
        known->rect = item.rect;
      else if (known->control->targetGraphic == nullptr)
        known->rect = Union(known->rect, item.rect);
    }
  // Only what a tap at its centre would press: nothing under a popup, a
  // dimmer or outside a list's viewport.
  std::erase_if(out, [events](const Target& t) { return events->PressTargetAt(t.rect.center(), false) != t.control; });
  return out;
}

bool FocusNavigation::Track() {
  Selectable* control = m_focus.Get();
  if (!control) return false;
  for (const Target& t : Targets())
    if (t.control == control) {
      m_rect = t.rect;
      return true;
    }
  return false;
}

void FocusNavigation::Move(Vec2 way) {
  std::vector<Target> targets = Targets();
  if (targets.empty()) {
    m_focus.Reset();
    m_visible = false;
    return;
  }
  Selectable* current = m_focus.Get();
  auto here = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.control == current; });
  if (here == targets.end() || !m_visible) {
    // Coming back from the pointer, or nothing focused yet: the focus shows
    // where it is (if still in reach) before it moves.
    if (here == targets.end())
      here = std::min_element(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        // y points up, so y + height is the top edge: of tops 700 and 650 the 700 wins, and equal
        // tops fall to the smaller x.
        const float ta = a.rect.y + a.rect.height, tb = b.rect.y + b.rect.height;
        return ta != tb ? ta > tb : a.rect.x < b.rect.x;
      });
    m_focus = here->control;
    m_rect = here->rect;
    m_visible = true;
    return;
  }
  const Vec2 from = here->rect.center();
  const Target* best = nullptr;
  float bestScore = 0;
  bool bestInCone = false;
  for (const Target& t : targets) {
    if (t.control == current) continue;
    const Vec2 d = t.rect.center() - from;
    const float along = d.x * way.x + d.y * way.y;
    // Drops controls behind or level with the current one; the half pixel keeps tiny differences
    // between centres in a row from counting as up or down.
    if (along <= 0.5f) continue;
    const float across = std::abs(d.x * way.y - d.y * way.x);
    // Within 45 degrees of the way beats anything further round, so a row
    // or a column is walked in order; straight ahead beats nearer but off
    // to the side. Outside every cone the nearest that way still counts, so
    // every control can be reached.
    const bool inCone = across <= along;
    // Going right, an offset of (100, 0) scores 100 and (60, 50) scores 60 + 2 * 50 = 160, so the
    // straight one wins though it is farther. (30, 40) scores 110 but lies outside the cone and
    // loses to both.
    const float score = along + 2 * across;
    if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
      best = &t;
      bestScore = score;
      bestInCone = inCone;
    }
  }
  if (!best) return;
  m_focus = best->control;
  m_rect = best->rect;
}

void FocusNavigation::Submit() {
  Selectable* control = m_focus.Get();
  if (!control) return;
  // A handler may also move m_focus, so the press keeps its own reference and its later events go
  // to the same control while that exists.
  Ref<Selectable> keep = m_focus;
  PointerEvent e;
  e.position = e.pressPosition = m_rect.center();
  e.pressed = control->gameObject();
  control->OnPointerDown(e);
  // Handlers may close the popup the control sits on.
  if (Selectable* c = keep.Get()) c->OnPointerUp(e);
  if (Selectable* c = keep.Get()) c->OnPointerClick(e);
}

void FocusNavigation::OnInput() {
  if (Input::pointerPressed()) m_visible = false;
  if (Suspended()) {
    m_visible = false;
    return;
  }
  for (const Direction& d : Directions)
    if (Input::GetKeyDown(d.key) || Input::GetKeyDown(d.alt)) {
      Move(d.way);
      return;
    }
  if (!m_visible) return;
  // Refreshes m_rect before Submit uses its centre, and stops Enter from pressing a control that
  // has since been covered or disabled.
  if (!Track()) {
    m_visible = false;
    return;
  }
  if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) Submit();
}

PictureChange FocusNavigation::NeedsRedraw() {
  const bool visible = ringVisible() && Track();
  if (visible == m_drawnVisible && (!visible || m_rect == m_drawnRect)) return PictureChange::None;
  return PictureChange::Changed;
}

void FocusNavigation::OnRender() {
  // Recorded before the early return, so that NeedsRedraw stops reporting a change once the ring
  // has been hidden.
  m_drawnVisible = ringVisible() && Track();
  m_drawnRect = m_rect;
  SDL_Renderer* r = m_engine.window().sdlRenderer();
  if (!m_drawnVisible || !r) return;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(r, &outW, &outH);
  const int winW = std::max(1, m_engine.window().width()), winH = std::max(1, m_engine.window().height());
  const float sx = float(outW) / float(winW), sy = float(outH) / float(winH);
  // A yellow ring on a dark rim reads on light and dark art alike.
  const float t = std::max(3.0f, float(outH) / 300.0f);
  const float pad = t;
  const float x0 = m_rect.x * sx - pad, x1 = (m_rect.x + m_rect.width) * sx + pad;
  // Flips y: with a window 720 high on an output 1440 high, a rectangle at y 100 with height 50
  // spans 1140 to 1240 from the top, before padding.
  const float y0 = float(outH) - (m_rect.y + m_rect.height) * sy - pad, y1 = float(outH) - m_rect.y * sy + pad;
  auto frame = [r](float ax, float ay, float bx, float by, float w) {
    // The side bars fit between the top and bottom ones; overlapping corners would blend the
    // translucent rim twice and look darker.
    const SDL_FRect bars[4] = {{ax, ay, bx - ax, w}, {ax, by - w, bx - ax, w}, {ax, ay + w, w, by - ay - 2 * w},
                               {bx - w, ay + w, w, by - ay - 2 * w}};
    SDL_RenderFillRectsF(r, bars, 4);
  };
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 40, 24, 8, 170);
  // The rim is twice as thick and starts half a thickness further out, so with t at 4 the yellow
  // drawn next leaves 2 dark pixels on either side.
  frame(x0 - t * 0.5f, y0 - t * 0.5f, x1 + t * 0.5f, y1 + t * 0.5f, t * 2);
  SDL_SetRenderDrawColor(r, 255, 223, 0, 255);
  frame(x0, y0, x1, y1, t);
}
