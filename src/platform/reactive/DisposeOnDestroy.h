#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/reactive/Subscription.h"

// Added to an object by Subscription::AddTo: disposes the subscriptions tied
// to the object when the object is destroyed.
class DisposeOnDestroy : public Component {
 public:
  void Add(const Subscription& subscription);

 protected:
  void OnDestroy() override;

 private:
  std::vector<Subscription> m_subscriptions;
};
