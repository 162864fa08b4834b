#pragma once

#include "core/MonoSingletonGroup.h"
#include "core/TypeName.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

// A manager that exists only once the game has set it up (Game::Install or
// a test fixture calls SetUp). Unlike MonoSingleton, Instance() never
// creates one: a manager made on first use would start without the state
// its set-up gives it. Reached before SetUp (or after its object is gone)
// it logs one error naming the type and returns nullptr, so the caller's
// step does nothing. Main thread only.
template <class T>
class SetUpSingleton : public Component {
 public:
  static T* Instance() {
    if (!singleton && !s_warned) {
      s_warned = true;
      Log::Error(TypeName<T>(), ": used before it was set up; nothing done");
    }
    return singleton;
  }
  static bool IsInstanceExists() { return singleton != nullptr; }
  // Creates the one instance under the persistent holder of managers; a
  // second call returns the first.
  static T* SetUp() {
    if (!singleton) {
      GameObject* go = GameObject::Create(TypeName<T>(), MonoSingletonGroup::gameObject());
      singleton = go->AddComponent<T>();
      registered = singleton;
      s_warned = false;
    }
    return singleton;
  }

  ~SetUpSingleton() override {
    // Compared by base address: the derived part is already gone here.
    if (registered == this) {
      singleton = nullptr;
      registered = nullptr;
    }
  }

 protected:
  static inline T* singleton = nullptr;

 private:
  static inline SetUpSingleton* registered = nullptr;
  static inline bool s_warned = false;
};
