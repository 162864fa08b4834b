#pragma once

#include <string>

#include "core/TypeName.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// What the three loading overlays (FadeLoading, TransparentLoading,
// ImmediatelyLoading) share: one object per process, taken from the
// instance pool on first use and kept, that counts the tasks it is running
// so that nested and overlapping runs share it. The counts live on that
// object, so a new engine (every test starts one) starts them at 0.
class LoadingOverlay : public Component {
 public:
  // Tasks running on the overlay now.
  int runningLoadings = 0;

 protected:
  // The overlay in `slot`, or else T's from T::TemplatePath in the pool,
  // set up by OnTaken. Null, logged, when the template has no T.
  template <class T>
  static T* TakeInstance(Ref<T>& slot) {
    if (T* t = slot.Get()) return t;
    GameObject* obj = TakeFromPool(T::TemplatePath);
    T* t = obj ? obj->template GetComponent<T>() : nullptr;
    if (!t) {
      ReportMissing(TypeName<T>(), T::TemplatePath);
      return nullptr;
    }
    slot = t;
    static_cast<LoadingOverlay*>(t)->OnTaken();
    return t;
  }
  // Start of the application: the overlay is made and its counts are 0.
  template <class T>
  static void ResetInstance(Ref<T>& slot) {
    if (T* t = TakeInstance(slot)) static_cast<LoadingOverlay*>(t)->ResetCounts();
  }

  virtual void ResetCounts() { runningLoadings = 0; }
  // Once, when the overlay is taken from the pool.
  virtual void OnTaken() {}
  // Under the interface root's Top layer, when there is a root.
  void PlaceOnTop();

 private:
  static GameObject* TakeFromPool(const char* path);
  static void ReportMissing(const std::string& type, const char* path);
};
