#pragma once

#include <QtGlobal>

// How many threads a parallel step may run at once: the CPUs in the
// process's affinity mask (taskset, a container's cpuset, a cluster job's
// slot), at least 1. Every thread team, pool and chunked loop asks here.
int UsableThreadCount();
// The same, but no more than a thread count the user set; a setting of 0
// or less sets no bound.
int UsableThreadCount(qint64 userLimit);
// Sizes the global thread pool to the usable thread count; start-up calls it.
void SizeGlobalThreadPool();
