/*
 * Derives the screen's world size from the window and places interface objects under the root's
 * layers. Awake computes the shared measures, which are static so that widgets can read them
 * without the root object. EnsureCreated returns the existing root or makes one, and the SetChild
 * overloads build on each other, from layer to parent to bare placement.
 */
#include "ui/UIMainRoot.h"

#include "core/GameObjectExtensions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Window.h"
#include "platform/ui/Canvas.h"

void UIMainRoot::ComputeScreenShape(int screenWidth, int screenHeight) {
  AspectRatio = Window::TallScreenRatio(screenWidth, screenHeight);
  // A hundred reference units make one world unit and only the height follows the ratio: at 1.25
  // the result is 7.2 by 1280 x 1.25 x 0.01 = 16.
  FullScreenPosition = {ReferenceSize.x * 0.01f, ReferenceSize.y * AspectRatio * 0.01f};
}

void UIMainRoot::Awake() {
  if (Engine* e = Engine::Current()) ComputeScreenShape(e->window().width(), e->window().height());
}

UIMainRoot* UIMainRoot::EnsureCreated() {
  if (Instance()) return Instance();
  const Template* t = TemplateLibrary::Get().LoadFromResources(TemplatePath);
  if (!t) return nullptr;
  GameObject* root = t->Instantiate();
  return root->GetComponent<UIMainRoot>();
}

GameObject* UIMainRoot::GetUIRoot(UIRootType type) const {
  size_t i = size_t(type);
  // The unsigned cast makes a negative type fail the range check too; the null it yields turns
  // SetChild into a no-op.
  return i < goUIRoot.size() ? goUIRoot[i] : nullptr;
}

void UIMainRoot::SetChild(UIRootType rootType, GameObject* child) const { SetChild(GetUIRoot(rootType), child); }

void UIMainRoot::SetChild(GameObject* parent, GameObject* child) {
  if (!parent || !child) return;
  child->SetParent(parent, false);
  // Reset after the parent is set, so that the zero position and unit scale are relative to the
  // new parent.
  SetChild(child);
  GameObjectExtensions::SetLayerRecursively(child, parent->layer);
}

void UIMainRoot::SetChild(GameObject* child) {
  if (!child) return;
  Transform* t = child->transform();
  t->SetLocalPosition(Vec3::Zero());
  t->SetLocalRotation(0);
  t->SetLocalScale(Vec3::One());
}

void UIMainRoot::SetGameUICamera(bool on) const {
  if (goGameUICamera) goGameUICamera->SetActive(on);
}

namespace {
const TemplateTypeRegistrar<UIMainRoot> registrar("UIMainRoot", [](auto& type) {
  type.Field("goUIRoot", &UIMainRoot::goUIRoot)
      .Field("goGameUICamera", &UIMainRoot::goGameUICamera)
      .Field("canvas", &UIMainRoot::canvas);
});
}  // namespace
