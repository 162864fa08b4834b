#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/reactive/Subscription.h"

// A stream of values pushed to subscribers on the main thread, with the
// operators the game uses. Cold: each Subscribe starts its own run of the
// source. Sources are in Reactive (per frame, intervals, timers) and
// ReactiveProperty (changes of a value).
//
//   Reactive::Interval(0.07f).Where([this](int64_t) { return enabled(); })
//       .Subscribe([this](int64_t) { NextColour(); }).AddTo(this);
template <class T>
class Observable {
 public:
  struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
  };
  // Starts the source: delivers to the observer until the subscription is disposed.
  using Source = std::function<void(Observer observer, Subscription subscription)>;

  explicit Observable(Source source) : m_source(std::move(source)) {}

  Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
    Subscription s = Subscription::Make();
    m_source(Observer{std::move(onNext), std::move(onCompleted)}, s);
    return s;
  }

  Observable Where(std::function<bool(const T&)> predicate) const {
    Source up = m_source;
    return Observable([up, predicate](Observer o, Subscription s) {
      up(Observer{[o, predicate](const T& v) {
                    if (predicate(v) && o.onNext) o.onNext(v);
                  },
                  o.onCompleted},
         s);
    });
  }

  template <class F>
  auto Select(F map) const -> Observable<decltype(map(std::declval<const T&>()))> {
    using U = decltype(map(std::declval<const T&>()));
    Source up = m_source;
    return Observable<U>([up, map](typename Observable<U>::Observer o, Subscription s) {
      up(Observer{[o, map](const T& v) {
                    if (o.onNext) o.onNext(map(v));
                  },
                  o.onCompleted},
         s);
    });
  }

  // The first `count` values, then completes and ends the subscription.
  Observable Take(int count) const {
    Source up = m_source;
    return Observable([up, count](Observer o, Subscription s) {
      if (count <= 0) {
        if (o.onCompleted) o.onCompleted();
        s.Dispose();
        return;
      }
      auto left = std::make_shared<int>(count);
      up(Observer{[o, s, left](const T& v) {
                    if (*left <= 0 || s.IsDisposed()) return;
                    --*left;
                    if (o.onNext) o.onNext(v);
                    if (*left == 0) {
                      if (o.onCompleted) o.onCompleted();
                      s.Dispose();
                    }
                  },
                  o.onCompleted},
         s);
    });
  }

  Observable First() const { return Take(1); }

 private:
  Source m_source;
};
