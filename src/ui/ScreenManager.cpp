/*
 * Keeps the loaded screens in a registry keyed by state and changes them by emptying it, taking
 * the new screen from its template and running its loading step before OnEnter. Set wraps that
 * change in the transparent and the black overlay; SetAsync is the bare change. Push hides the
 * active screens as a group and Pop brings the latest group back. Screens are held through Ref,
 * because callbacks and frame waits can outlast them.
 */
#include "ui/ScreenManager.h"

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/TextureCache.h"
#include "resources/InstanceManager.h"
#include "ui/BackKeyOverlay.h"
#include "ui/FadeLoading.h"
#include "ui/ImmediatelyLoading.h"
#include "ui/TransparentLoading.h"
#include "ui/UIPopupManager.h"

void ScreenManager::Set(ScreenState state) { SetCovered(state, {}); }

void ScreenManager::SetCovered(ScreenState state, ScreenCallback callback) {
  FadeLoading::Process(TransparentLoading::ProcessAsync(false, SetAsync(state, std::move(callback))));
}

Task ScreenManager::SetAsync(ScreenState state, ScreenCallback callback) {
  Clear(false);
  ScreenBase* screen = Add(state, false, std::move(callback));
  // When Add fails this becomes null, and the back key then reaches no screen.
  m_current = screen;
  // This frame draws the new screen once under the cover and none of the
  // old ones: after it their art goes, before the loading step (at the end
  // of this frame) makes the new screen's, so a run's load never holds both.
  if (Engine* engine = Engine::Current()) TextureCache::ReleaseUnusedAfter(engine->frame());
  if (!screen) co_return;
  // Loading may take many frames, so OnEnter is called only if the screen still exists afterwards.
  Ref<ScreenBase> ref = screen;
  TaskHandle loading = StartTask(screen->OnLoading());
  co_await loading;
  if (ScreenBase* s = ref.Get()) s->OnEnter();
}

ScreenBase* ScreenManager::Get(ScreenState state) const {
  auto it = loadedScreens.find(state);
  return it == loadedScreens.end() ? nullptr : it->second.Get();
}

ScreenBase* ScreenManager::Add(ScreenState state, bool isInit, ScreenCallback callback) {
  if (loadedScreens.count(state)) return nullptr;
  const char* path = PathAttribute::GetPath(state);
  if (!path) {
    Log::Error("ScreenManager: screen state ", int(state), " has no template");
    return nullptr;
  }
  GameObject* obj = InstanceManager::Instance()->GetFromResources(path);
  if (!obj) return nullptr;
  ScreenBase* screen = obj->GetComponent<ScreenBase>();
  if (!screen) {
    Log::Error("ScreenManager: template '", path, "' has no screen behaviour");
    // The object was already taken from the pool, so it has to go back on this failure path.
    InstanceManager::Instance()->Return(obj);
    return nullptr;
  }
  obj->SetActive(true);
  // Registered before the hooks run, so both can already find the screen through Get. The
  // application's hook comes first, then the caller's callback, so the callback sees a screen that
  // the hook has prepared.
  loadedScreens[state] = screen;
  if (m_screenCreated) m_screenCreated(screen);
  if (callback) callback(screen);
  if (isInit) screen->OnEnter();
  return screen;
}

bool ScreenManager::Remove(ScreenState state) {
  auto it = loadedScreens.find(state);
  if (it == loadedScreens.end()) return false;
  // OnExit still finds the screen through Get; only then is it unregistered.
  Ref<ScreenBase> ref = it->second;
  if (ScreenBase* s = ref.Get()) s->OnExit();
  // OnExit may have changed the registry, so the entry is looked up again and erased only if it
  // still refers to this screen; a replacement registered under the same state stays.
  if (auto now = loadedScreens.find(state); now != loadedScreens.end() && now->second == ref) loadedScreens.erase(now);
  if (ScreenBase* s = ref.Get()) InstanceManager::Instance()->Return(s->gameObject());
  return true;
}

void ScreenManager::Clear(bool onlyEnabled) {
  // Walks a copy, because OnExit may add or remove screens and the erase below would invalidate
  // the iterator in use.
  auto snapshot = loadedScreens;
  for (const auto& [state, ref] : snapshot) {
    ScreenBase* s = ref.Get();
    // Hidden screens, such as those set aside by Push, are passed over here and stay registered.
    if (onlyEnabled && (!s || !s->gameObject()->activeSelf())) continue;
    if (s) s->OnExit();
    if (auto now = loadedScreens.find(state); now != loadedScreens.end() && now->second == ref)
      loadedScreens.erase(now);
    if (s) InstanceManager::Instance()->Return(s->gameObject());
  }
}

// The hidden screens remain in loadedScreens, so Get still finds them and Add refuses their
// states. A group is pushed even when no screen is active, which keeps each Push matched by one
// Pop.
void ScreenManager::Push() {
  std::vector<Ref<ScreenBase>> group;
  for (const auto& [state, ref] : loadedScreens)
    if (ScreenBase* s = ref.Get(); s && s->gameObject()->activeSelf()) {
      s->gameObject()->SetActive(false);
      group.push_back(ref);
    }
  screenStack.push_back(std::move(group));
}

void ScreenManager::Pop() {
  // Has to come before the group is shown again: active state is all that tells the screens to
  // drop from those to bring back.
  Clear(true);
  if (screenStack.empty()) {
    Log::Warn("ScreenManager: Pop without a pushed group");
    return;
  }
  auto group = std::move(screenStack.back());
  screenStack.pop_back();
  // Each screen returns in a task of its own, so their OnPop steps overlap instead of waiting for
  // one another.
  for (const auto& ref : group) ImmediatelyLoading::Process(coPop(ref));
}

Task ScreenManager::coPop(Ref<ScreenBase> screen) {
  ScreenBase* s = screen.Get();
  // A screen may have been destroyed while its group lay on the stack.
  if (!s) co_return;
  s->gameObject()->SetActive(true);
  co_await s->OnPop();
}

void ScreenManager::Update() {
  if (!Device::BackKeyPressed()) return;
  if (BackKeyOverlay* overlay = BackKeyOverlay::Top()) {
    overlay->OnAndroidEscape();
    return;
  }
  // True ends the handling here, so one key press does not act on both a popup and the screen
  // behind it.
  if (UIPopupManager::Instance()->AndroidEscape()) return;
  if (ScreenBase* s = m_current.Get()) s->OnAndroidEscape();
}
