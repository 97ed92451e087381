#include "freed_memory.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {
std::atomic<int> returns{0};
} // namespace

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Fixed values also stop glibc from moving both thresholds as blocks come and go, which
    // made the same work fault its pages in on one run and not on the next.
    mallopt(M_MMAP_THRESHOLD, HeapBlockBytes);
    mallopt(M_TRIM_THRESHOLD, KeptFreedBytes);
#endif
}

void returnFreedMemory()
{
    ++returns;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

int freedMemoryReturns()
{
    return returns;
}

} // namespace platform
