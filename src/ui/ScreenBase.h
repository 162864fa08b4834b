#pragma once

#include "platform/Component.h"
#include "platform/Task.h"

// The behaviour on the root of every screen template. The screen manager
// calls, in this order: OnLoading (a frame task it waits for), OnEnter; and
// OnExit when the screen is dropped. Screens come from the instance pool and
// may be handed out again: OnLoading and OnEnter then run afresh.
class ScreenBase : public Component {
 public:
  virtual void OnEnter() {}
  virtual void OnExit() {}
  // Default: waits one frame.
  virtual Task OnLoading();
  // A pushed group of screens came back (ScreenManager::Pop). Default: one frame.
  virtual Task OnPop();
  virtual void OnAndroidEscape() {}
};
