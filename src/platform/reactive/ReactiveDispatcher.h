#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/reactive/Subscription.h"

// Runs the per-frame sources of Reactive in the update phase. Lives on a
// hidden root object "[Reactive]", made on first use (and again after the
// scene was cleared). A tick added during a frame first runs in the next one.
class ReactiveDispatcher : public Component {
 public:
  // nullptr without a scene (no engine).
  static ReactiveDispatcher* Instance();

  // `tick` runs every frame until it returns false or `subscription` is disposed.
  void Add(Subscription subscription, std::function<bool()> tick);
  size_t tickCount() const { return m_ticks.size(); }

 protected:
  void Update() override;

 private:
  struct Tick {
    Subscription subscription;
    std::function<bool()> run;
    uint64_t addedFrame = 0;
    bool done = false;
  };
  std::vector<Tick> m_ticks;
};
