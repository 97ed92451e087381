#pragma once

#include <cstddef>

namespace platform {

// Asks the system to back the memory with large pages (2 MB) where it can, before it is first
// written: megabytes written whole right after they are taken (a photo's bytes as its digits
// are read, its full pixels as they are decoded) otherwise cost a page fault for every 4 KB,
// as much time as the writing itself. Only large pages lying wholly inside the memory are
// asked for; where the system has none, nothing changes.
void preferLargePages(void *data, std::size_t length);

} // namespace platform
