/*
 * Runs a list of per-frame callbacks, in the order they were added, on a component that is created
 * when first asked for. Each pass calls the entries that are due and only marks the finished ones.
 * Removal waits until the loop is over, so the indices stay valid while callbacks add more.
 */
#include "platform/reactive/ReactiveDispatcher.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

ReactiveDispatcher* ReactiveDispatcher::Instance() {
  static Ref<ReactiveDispatcher> instance;
  if (ReactiveDispatcher* d = instance.Get()) return d;
  if (!Scene::Active()) {
    Log::Once("ReactiveDispatcher.noScene", "reactive streams need a running engine");
    return nullptr;
  }
  ReactiveDispatcher* d = GameObject::Create("[Reactive]")->AddComponent<ReactiveDispatcher>();
  instance = d;
  return d;
}

void ReactiveDispatcher::Add(Subscription subscription, std::function<bool()> tick) {
  m_ticks.push_back({std::move(subscription), std::move(tick), Time::frameCount(), false});
}

void ReactiveDispatcher::Update() {
  uint64_t frame = Time::frameCount();
  // Index loop: a tick may add ticks (they wait for the next frame).
  for (size_t i = 0; i < m_ticks.size(); ++i) {
    if (m_ticks[i].done || m_ticks[i].addedFrame == frame) continue;
    if (m_ticks[i].subscription.IsDisposed()) {
      m_ticks[i].done = true;
      continue;
    }
    auto run = m_ticks[i].run;  // the vector may grow during the call
    // Indexed again after the call, since a growing vector may have moved its entries.
    if (!run()) m_ticks[i].done = true;
  }
  std::erase_if(m_ticks, [](const Tick& t) { return t.done || t.subscription.IsDisposed(); });
}
