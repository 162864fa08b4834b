#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"

// The persistent holder under which every scene-bound manager lives.
class MonoSingletonGroup {
 public:
  static constexpr const char* m_name = "_MonoSingletonGroup";
  // Created on first use; later calls return the same object.
  static GameObject* gameObject();
  static Transform* transform() { return gameObject()->transform(); }
  static void DestroyImmediate();

 private:
  static inline Ref<GameObject> m_group;
};
