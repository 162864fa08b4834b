#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/reactive/Observable.h"

// A value that tells its subscribers when it changes (set to something not
// equal to what it was). Subscribers hear changes only, not the value at the
// time they subscribe; read Value() for that. Destroying the property
// completes and disposes its subscriptions. Main thread only.
template <class T>
class ReactiveProperty {
 public:
  explicit ReactiveProperty(T value = T{}) : m_hub(std::make_shared<Hub>()) { m_hub->value = std::move(value); }
  ~ReactiveProperty() {
    auto listeners = std::move(m_hub->listeners);
    m_hub->listeners.clear();
    for (auto& l : listeners) {
      if (l.subscription.IsDisposed()) continue;
      if (l.observer.onCompleted) l.observer.onCompleted();
      l.subscription.Dispose();
    }
  }
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const { return m_hub->value; }
  void SetValue(T value) {
    if (value == m_hub->value) return;
    m_hub->value = std::move(value);
    m_hub->Notify();
  }
  void SetValueAndForceNotify(T value) {
    m_hub->value = std::move(value);
    m_hub->Notify();
  }

  Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
    return Changes().Subscribe(std::move(onNext), std::move(onCompleted));
  }
  // The changes as a stream, for the operators (Where, Take, ...).
  Observable<T> Changes() const {
    std::weak_ptr<Hub> hub = m_hub;
    return Observable<T>([hub](typename Observable<T>::Observer o, Subscription s) {
      if (auto h = hub.lock())
        h->listeners.push_back({std::move(o), s});
      else
        s.Dispose();
    });
  }
  size_t listenerCount() const {
    return size_t(std::count_if(m_hub->listeners.begin(), m_hub->listeners.end(),
                                [](const Listener& l) { return !l.subscription.IsDisposed(); }));
  }

 private:
  struct Listener {
    typename Observable<T>::Observer observer;
    Subscription subscription;
  };
  struct Hub {
    T value;
    std::vector<Listener> listeners;
    void Notify() {
      // A listener may subscribe or dispose others: deliver to those present now.
      size_t n = listeners.size();
      T v = value;
      for (size_t i = 0; i < n && i < listeners.size(); ++i) {
        if (listeners[i].subscription.IsDisposed()) continue;
        auto fn = listeners[i].observer.onNext;
        if (fn) fn(v);
      }
      std::erase_if(listeners, [](const Listener& l) { return l.subscription.IsDisposed(); });
    }
  };
  std::shared_ptr<Hub> m_hub;
};
