#pragma once

#include <vector>

#include "core/MonoSingleton.h"
#include "platform/EnumUtil.h"
#include "platform/Math.h"

class Canvas;

// The persistent root canvas of all interface outside the screens, with its
// five layers in drawing order, and the screen-shape constants that the
// resizing widgets use. One instance, made at start-up from its template.
class UIMainRoot : public MonoStaticUI<UIMainRoot> {
 public:
  enum class UIRootType : int { BG = 0, BG_Front = 1, Popup = 2, System = 3, Top = 4 };
  static constexpr const char* TemplatePath = "UI/Prefab/UIMainRoot";

  static inline const Vec2 ReferenceSize = {720, 1280};
  static constexpr float SpriteUnitSize = 100;
  // Screen height/width over the design's, when taller than the design; else 1.
  static inline float AspectRatio = 1;
  // The screen in world units: (7.2, 12.8 x AspectRatio).
  static inline Vec2 FullScreenPosition = {0, 0};

  // Layer objects indexed by UIRootType (set by the template).
  std::vector<GameObject*> goUIRoot;
  GameObject* goGameUICamera = nullptr;
  Canvas* canvas = nullptr;

  Canvas* GetCanvas() const { return canvas; }
  GameObject* GetUIRoot(UIRootType type) const;
  // Parents `child` to the layer (or `parent`), resets its local placement
  // and gives it the parent's render layer; nothing without a parent.
  void SetChild(UIRootType rootType, GameObject* child) const;
  static void SetChild(GameObject* parent, GameObject* child);
  // Resets the local placement only; keeps parent and render layer.
  static void SetChild(GameObject* child);
  void SetGameUICamera(bool on) const;

  // Recomputes AspectRatio and FullScreenPosition for a screen of that size.
  static void ComputeScreenShape(int screenWidth, int screenHeight);
  // Makes the root from its template if none exists. Null when it cannot load.
  static UIMainRoot* EnsureCreated();

 protected:
  void Awake() override;
};

template <>
struct EnumInfo<UIMainRoot::UIRootType> {
  using T = UIMainRoot::UIRootType;
  static constexpr EnumEntry<T> entries[] = {
      {T::BG, "BG"}, {T::BG_Front, "BG_Front"}, {T::Popup, "Popup"}, {T::System, "System"}, {T::Top, "Top"}};
};
