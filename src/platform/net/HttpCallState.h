#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include "platform/net/HttpCall.h"

// Shared by the game's HttpCall, the client's lists and one worker.
struct HttpCall::State {
  HttpRequest request;
  std::function<void(const HttpResponse&)> onDone;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};  // the worker is through; `result` is complete
  bool delivered = false;             // main thread: handed over
  HttpResponse result;                // the worker writes it before `finished`
  std::atomic<size_t> received{0};
  std::atomic<size_t> expected{0};
};
