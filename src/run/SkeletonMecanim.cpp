/*
 * Fills a skeletal animation from resource files named in object templates. The two loaders read a
 * file's text, parse it and keep the result in a cache, one cache for each kind of file. The
 * setters pass the skeleton and skin on at once, while the animation name is only stored and is
 * first used in Start.
 */
#include "run/SkeletonMecanim.h"

#include <map>

#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonData.h"

namespace {
bool ReadResource(const std::string& path, std::string& text) {
  std::string why;
  if (Files::ReadFile(Files::Join(Files::Join(Files::PackageDir(), "Resources"), path), text, Files::MaxContentBytes,
                      &why))
    return true;
  Log::Once("SkeletonMecanim.read." + path, "SkeletonMecanim: Resources/", path, " cannot be read: ", why);
  return false;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonMecanim::LoadSkeletonData(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  // A failed load is cached as null too, so a bad file is neither read nor parsed again on later
  // calls.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string text, error;
  std::shared_ptr<const SkeletonData> data;
  if (ReadResource(path, text)) {
    data = SkeletonData::Parse(text, "Resources/" + path, error);
    if (!data) Log::Error("SkeletonMecanim: ", error);
  }
  cache[path] = data;
  return data;
}

std::shared_ptr<const AnimatorController> SkeletonMecanim::LoadController(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string text, error;
  std::shared_ptr<const AnimatorController> controller;
  if (ReadResource(path, text)) {
    controller = AnimatorController::Parse(text, "Resources/" + path, error);
    if (!controller) Log::Error("SkeletonMecanim: ", error);
  }
  cache[path] = controller;
  return controller;
}

// When the load fails, the skeleton set before, if there is one, stays in place.
void SkeletonMecanim::SetSkeletonDataFile(std::string path) {
  if (auto data = LoadSkeletonData(path)) SetData(std::move(data));
}

// Looks the skin up in the skeleton set so far and does nothing without one, so the data file has
// to be set first.
void SkeletonMecanim::SetInitialSkin(std::string skin) {
  if (hasSkeleton() && !skeleton().SetSkin(skin))
    Log::Once("SkeletonMecanim.skin." + skin, "SkeletonMecanim: no skin '", skin, "'");
}

void SkeletonMecanim::Start() {
  // An empty name or a missing skeleton starts nothing.
  if (hasSkeleton() && !animationName.empty() && !gameObject()->GetComponent<Animator>())
    state().SetAnimation(0, animationName, loop);
}

namespace {
const TemplateTypeRegistrar<SkeletonMecanim> registrar("SkeletonMecanim", [](auto& type) {
  type.Setter("skeletonData", &SkeletonMecanim::SetSkeletonDataFile)
      .Setter("skin", &SkeletonMecanim::SetInitialSkin)
      .Field("animation", &SkeletonMecanim::animationName)
      .Field("loop", &SkeletonMecanim::loop)
      .Field("ignoreTimeScale", &SkeletonMecanim::ignoreTimeScale);
});
}  // namespace
