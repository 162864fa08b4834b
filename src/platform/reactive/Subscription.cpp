/*
 * Ends a subscription at most once across its shared copies, either directly or because its owner
 * went away, which for a component is noticed when someone asks IsDisposed().
 */
#include "platform/reactive/Subscription.h"

#include "platform/GameObject.h"
#include "platform/reactive/DisposeOnDestroy.h"

Subscription Subscription::Make(std::function<void()> onDispose) {
  Subscription s;
  s.m_state = std::make_shared<State>();
  s.m_state->onDispose = std::move(onDispose);
  return s;
}

void Subscription::Dispose() const {
  if (!m_state || m_state->disposed) return;
  // Set before the callback runs, so a Dispose() made from inside it returns at the check above.
  m_state->disposed = true;
  auto fn = std::move(m_state->onDispose);
  m_state->onDispose = nullptr;
  if (fn) fn();
}

bool Subscription::IsDisposed() const {
  if (!m_state || m_state->disposed) return true;
  if (m_state->hasOwnerComponent && !m_state->ownerComponent.Get()) {
    Dispose();
    return true;
  }
  return false;
}

const Subscription& Subscription::AddTo(GameObject* owner) const {
  if (!owner || owner->isDestroying()) {
    Dispose();
    return *this;
  }
  owner->GetOrAddComponent<DisposeOnDestroy>()->Add(*this);
  return *this;
}

const Subscription& Subscription::AddTo(Component* owner) const {
  if (!owner || !owner->gameObject()) {
    Dispose();
    return *this;
  }
  // The flag tells a component that is gone from one that was never set; both leave the Ref empty.
  if (m_state) {
    m_state->ownerComponent = owner;
    m_state->hasOwnerComponent = true;
  }
  return AddTo(owner->gameObject());
}
