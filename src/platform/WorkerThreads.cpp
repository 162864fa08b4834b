/*
 * Reports the hardware thread count, or 1 when the library returns 0 for unknown.
 */
#include "platform/WorkerThreads.h"

#include <algorithm>
#include <thread>

unsigned WorkerThreads::Available() { return std::max(1u, std::thread::hardware_concurrency()); }
