/*
 * Reports zero available worker threads, whatever the machine offers.
 */
#include "platform/WorkerThreads.h"

unsigned WorkerThreads::Available() { return 0; }
