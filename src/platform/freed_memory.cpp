#include "freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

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
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
