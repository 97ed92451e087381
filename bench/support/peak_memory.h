#pragma once

// The resident memory of the benchmark process, from /proc/self (Linux): a work's peak above
// what the process held before it, as a user's system monitor shows it.

#include <functional>

namespace bench {

// Runs `work` and answers the most resident memory, in MB, it held above the process's
// resident memory just before it (0 where /proc is not there).
double peakResidentMbAbove(const std::function<void()> &work);

} // namespace bench
