/*
 * Collects subscriptions and disposes those still held when the component is destroyed.
 */
#include "platform/reactive/DisposeOnDestroy.h"

#include <algorithm>

void DisposeOnDestroy::Add(const Subscription& subscription) {
  // Dropping finished subscriptions here keeps the list from growing without end.
  std::erase_if(m_subscriptions, [](const Subscription& s) { return s.IsDisposed(); });
  m_subscriptions.push_back(subscription);
}

void DisposeOnDestroy::OnDestroy() {
  auto subscriptions = std::move(m_subscriptions);
  m_subscriptions.clear();
  for (const Subscription& s : subscriptions) s.Dispose();
}
