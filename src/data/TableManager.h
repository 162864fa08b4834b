#pragma once

// Stand-in until the table registry lands: the load reports failure, as a
// package without tables would.
#include <functional>

#include "core/Singleton.h"
#include "platform/Task.h"

class TableManager : public Singleton<TableManager> {
 public:
  Task Initialize(std::function<void(bool)> callback) {
    if (callback) callback(false);
    co_return;
  }
};
