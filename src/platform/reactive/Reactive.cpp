/*
 * Builds time-driven observables on a shared dispatcher. Elapsed time and tick counters are
 * created at Subscribe, so two subscribers count separately. The callback handed to the dispatcher
 * returns true to keep running and false once it is finished.
 */
#include "platform/reactive/Reactive.h"

#include <memory>

#include "platform/Time.h"
#include "platform/reactive/ReactiveDispatcher.h"

Observable<uint64_t> Reactive::EveryUpdate() {
  return Observable<uint64_t>([](Observable<uint64_t>::Observer o, Subscription s) {
    ReactiveDispatcher* d = ReactiveDispatcher::Instance();
    // Without a dispatcher the subscription ends at once and onCompleted is not called.
    if (!d) return s.Dispose();
    d->Add(s, [o, s] {
      if (o.onNext) o.onNext(Time::frameCount());
      return !s.IsDisposed();
    });
  });
}

Observable<int64_t> Reactive::Interval(float seconds, bool ignoreTimeScale) {
  return Observable<int64_t>([seconds, ignoreTimeScale](Observable<int64_t>::Observer o, Subscription s) {
    ReactiveDispatcher* d = ReactiveDispatcher::Instance();
    if (!d) return s.Dispose();
    auto elapsed = std::make_shared<float>(0.0f);
    auto index = std::make_shared<int64_t>(0);
    d->Add(s, [o, s, seconds, ignoreTimeScale, elapsed, index] {
      *elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
      // A period of zero or less would keep the loop below running forever, so it ticks once per
      // call instead.
      if (seconds <= 0) {
        if (o.onNext) o.onNext((*index)++);
        return !s.IsDisposed();
      }
      // A long frame may owe several ticks.
      while (*elapsed + 1e-6f >= seconds && !s.IsDisposed()) {
        *elapsed -= seconds;
        // With a 0.07 second period, a first frame of 0.15 seconds ticks twice and carries about
        // 0.01 over.
        if (o.onNext) o.onNext((*index)++);
      }
      return !s.IsDisposed();
    });
  });
}

Observable<int64_t> Reactive::Timer(float seconds, bool ignoreTimeScale) {
  return Observable<int64_t>([seconds, ignoreTimeScale](Observable<int64_t>::Observer o, Subscription s) {
    ReactiveDispatcher* d = ReactiveDispatcher::Instance();
    if (!d) return s.Dispose();
    auto elapsed = std::make_shared<float>(0.0f);
    d->Add(s, [o, s, seconds, ignoreTimeScale, elapsed] {
      *elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
      if (*elapsed + 1e-6f < seconds) return true;
      if (o.onNext) o.onNext(0);
      // If onNext disposed the subscription, completion is not reported.
      if (!s.IsDisposed() && o.onCompleted) o.onCompleted();
      s.Dispose();
      return false;
    });
  });
}
