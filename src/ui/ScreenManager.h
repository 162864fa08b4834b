#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenState.h"

// Owns the current screen. Every change goes through Set: under a black fade
// (unscaled time, so it runs while paused) the old screens get OnExit and go
// back to the pool, the new one is taken from the pool, runs its loading
// step and then OnEnter. Each frame the back key goes to a full-screen overlay
// (BackKeyOverlay) when one is shown, else to the popups first, then to the
// current screen. Main thread only.
class ScreenManager : public MonoSingleton<ScreenManager> {
 public:
  using ScreenCallback = std::function<void(ScreenBase*)>;

  // Starts the covered change and returns at once.
  void Set(ScreenState state);
  // Same; `callback` gets the new screen right after it is registered, before its loading step.
  template <class T>
  void Set(ScreenState state, std::function<void(T*)> callback) {
    SetCovered(state, Wrap<T>(std::move(callback)));
  }
  // The uncovered change, as a frame task.
  Task SetAsync(ScreenState state, ScreenCallback callback = {});
  template <class T>
  Task SetAsync(ScreenState state, std::function<void(T*)> callback) {
    return SetAsync(state, Wrap<T>(std::move(callback)));
  }

  template <class T>
  T* Get() const {
    for (const auto& [state, ref] : loadedScreens)
      if (T* t = dynamic_cast<T*>(ref.Get())) return t;
    return nullptr;
  }
  ScreenBase* Get(ScreenState state) const;

  // Instantiates `state`'s screen unless loaded (then null, nothing done);
  // OnEnter only when `isInit`.
  ScreenBase* Add(ScreenState state, bool isInit, ScreenCallback callback = {});
  template <class T>
  T* Add(ScreenState state, bool isInit, std::function<void(T*)> callback) {
    return dynamic_cast<T*>(Add(state, isInit, Wrap<T>(std::move(callback))));
  }
  bool Remove(ScreenState state);
  void Clear(bool onlyEnabled);
  void Push();
  void Pop();

  ScreenBase* current() const { return m_current.Get(); }
  size_t loadedCount() const { return loadedScreens.size(); }
  // Runs on every screen taken from its template, before its loading step:
  // where the app hands a screen what it works through.
  void SetScreenCreatedHook(ScreenCallback hook) { m_screenCreated = std::move(hook); }

 protected:
  void Update() override;

 private:
  template <class T>
  static ScreenCallback Wrap(std::function<void(T*)> cb) {
    if (!cb) return {};
    return [cb](ScreenBase* s) { cb(dynamic_cast<T*>(s)); };
  }
  void SetCovered(ScreenState state, ScreenCallback callback);
  Task coPop(Ref<ScreenBase> screen);

  std::map<ScreenState, Ref<ScreenBase>> loadedScreens;
  ScreenCallback m_screenCreated;
  std::vector<std::vector<Ref<ScreenBase>>> screenStack;
  Ref<ScreenBase> m_current;
};
