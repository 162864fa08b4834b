#pragma once

#include "core/MonoSingletonGroup.h"
#include "core/TypeName.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

// A manager that is a behaviour on a scene object. Instance() finds an
// active one in the scene (and moves it under the holder) or creates one
// named after the type; destroying its object clears the reference, so a
// later Instance() makes a fresh one. Every scene-bound manager lives under
// the persistent holder and so survives for the life of the application:
// there is no second, "don't destroy" base.
template <class T>
class MonoSingleton : public Component {
 public:
  static T* Instance() {
    if (!singleton) {
      if (Scene* scene = Scene::Active()) {
        if (T* found = scene->FindObjectOfType<T>()) {
          singleton = found;
          found->gameObject()->SetParent(MonoSingletonGroup::gameObject());
        }
      }
    }
    if (!singleton) {
      GameObject* go = GameObject::Create(TypeName<T>(), MonoSingletonGroup::gameObject());
      T* created = go->AddComponent<T>();
      if (!singleton) singleton = created;
    }
    return singleton;
  }
  static bool IsInstanceExists() { return singleton != nullptr; }

  ~MonoSingleton() override { singleton = nullptr; }

 protected:
  // A manager's own Awake may call Instance(): the object being created is
  // already in the scene, so the search finds it instead of making another.
  static inline T* singleton = nullptr;
};

// A behaviour placed in a UI template that registers itself when its object
// is created. The newest wins: an older registered instance's object is
// destroyed. Never created on demand.
template <class T>
class MonoStaticUI : public Component {
 public:
  static T* Instance() { return singleton; }
  ~MonoStaticUI() override {
    // Compared by base address: the derived part is already gone here.
    if (registered == this) {
      singleton = nullptr;
      registered = nullptr;
    }
  }

 protected:
  void OnBaseAwake() override {
    if (registered && registered != this) {
      GameObject::Destroy(registered->gameObject());
      singleton = nullptr;
    }
    singleton = static_cast<T*>(this);
    registered = this;
  }
  static inline T* singleton = nullptr;

 private:
  static inline MonoStaticUI* registered = nullptr;
};
