#pragma once

#include <functional>
#include <memory>

#include "platform/Ref.h"

class Component;
class GameObject;

// A handle on a running subscription (a stream someone listens to). Copies
// share one subscription; Dispose() ends it for all of them, and no value is
// delivered after that. An empty handle is already disposed.
//
// AddTo(owner) ties the subscription to a scene object or component: it is
// disposed when the owner is destroyed (at the owner's OnDestroy for an
// object; for a component, at the latest before the next delivery).
class Subscription {
 public:
  Subscription() = default;
  // A live subscription; `onDispose` runs once when it ends.
  static Subscription Make(std::function<void()> onDispose = {});

  void Dispose() const;
  // Also true once the owner given to AddTo is gone.
  bool IsDisposed() const;

  const Subscription& AddTo(GameObject* owner) const;
  const Subscription& AddTo(Component* owner) const;

 private:
  struct State {
    bool disposed = false;
    std::function<void()> onDispose;
    Ref<Component> ownerComponent;
    bool hasOwnerComponent = false;
  };
  std::shared_ptr<State> m_state;
};
