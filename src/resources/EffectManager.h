#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "platform/Math.h"

class GameObject;
class Template;

// Pooled visual effects that give themselves back when they end.
class EffectManager : public Singleton<EffectManager> {
 public:
  GameObject* GetFromResources(std::string_view path);
  GameObject* GetFromSource(const Template* source);
  // Asynchronous bundle variant, run as a frame task of the pool.
  void GetFromAssetBundleCallback(std::string path, std::function<void(GameObject*)> callback);
  // Under `parent` at local position zero (when both exist). The effect or null.
  GameObject* PlayEffect(std::string_view filename, GameObject* parent);
  // At world `position`. The effect, or null when the path names no template.
  GameObject* PlayEffect(std::string_view filename, Vec3 position);
  void Return(GameObject* effect);
  // Adds the effect component if missing, enables it, sets IsLoop false.
  static void AttachManagedComponent(GameObject* effect);
};
