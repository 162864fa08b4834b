#pragma once

// Stand-in until the screen manager lands: records the requested state.
#include "core/MonoSingleton.h"
#include "platform/Log.h"
#include "ui/ScreenState.h"

class ScreenManager : public MonoSingletonDontDestroyed<ScreenManager> {
 public:
  void Set(ScreenState state) {
    m_requested = state;
    Log::Info("screen state ", int(state));
  }
  ScreenState requested() const { return m_requested; }

 private:
  ScreenState m_requested = ScreenState::Total;
};
