/*
 * Rounds the start up and the end down to 2 MB boundaries before advising the kernel.
 */
#include "platform/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

void preferLargePages(void *data, std::size_t length)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t largePage = 2 * 1024 * 1024;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
    // 6 MB starting at address 3 MB give 4 MB to 8 MB; memory holding no whole page leaves end <=
    // first.
    const std::uintptr_t first = (start + largePage - 1) & ~(largePage - 1);
    const std::uintptr_t end = (start + length) & ~(largePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)length;
#endif
}

} // namespace platform
