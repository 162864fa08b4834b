#pragma once

// How many threads the engine may start for background work: the cores on a
// desktop, none in a browser page (no shared memory there), where the same
// work runs on the main thread in the frame that needs it.
class WorkerThreads {
 public:
  static unsigned Available();
};
