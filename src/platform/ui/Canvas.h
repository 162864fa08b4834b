#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Renderer.h"

class Graphic;

// The root of an interface tree, drawn in output pixels after the world.
// Each frame it lays out its subtree (anchored rectangles, scales, group
// alphas, clip rectangles) and draws the graphics depth first, parents
// before children, components in order. A canvas nested below another draws
// itself. Canvases sort among themselves by sorting layer and sortingOrder.
class Canvas : public Renderer {
 public:
  // One laid-out graphic, in draw order. Rectangles in output pixels, origin bottom-left.
  struct Item {
    Graphic* graphic = nullptr;
    Rect rect;
    Vec2 scale;  // output pixels per local unit
    Rect clip;
    bool clipped = false;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
  };

  bool IsScreenSpace() const override { return true; }
  void Draw(const RenderContext& ctx) override;
  bool AddDrawState(DrawHash& hash, const RenderContext& ctx) override;

  // Lays out the subtree for an output of that size (also done by Draw).
  void Layout(int screenWidth, int screenHeight);
  // Output pixels per canvas unit (from a CanvasScaler on this object; 1 without).
  float scaleFactor() const { return m_scale; }
  // The canvas's own rectangle in canvas units (720 x 1280 for the design).
  Vec2 size() const { return m_size; }
  const std::vector<Item>& items() const { return m_items; }
  // Sort key: canvases drawn later are on top.
  long long SortKey() const;

  // Enabled canvases of active objects (the event system walks them).
  static const std::vector<Canvas*>& All() { return s_all; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Frame {
    Rect local;   // in the parent's units
    Vec2 origin;  // screen position of local (0, 0)
    Vec2 scale;   // screen pixels per local unit
    float angle = 0;
  };
  void Walk(class GameObject* obj, const Frame& parent, float alpha, bool blocks, bool interactable, bool clipped,
            Rect clip, bool isRoot);

  std::vector<Item> m_items;
  float m_scale = 1;
  Vec2 m_size;
  int m_screenW = 0, m_screenH = 0;
  // AddDrawState laid out in the render phase of this frame; Draw then need not.
  bool m_laidOutForDraw = false;
  uint64_t m_laidOutFrame = 0;
  static inline std::vector<Canvas*> s_all;
};
