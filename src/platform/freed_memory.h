#pragma once

// How the process keeps memory it has freed. A closed or replaced document frees many small
// items at once; returned to the system, that memory would be handed back page by page (each
// page a fault) when the next document is read, which costs several times the reading itself
// on a large text. Called once at start, before anything is allocated in earnest.
namespace platform {

// Memory freed by the program stays with it for the next allocation, up to a bound
// (`KeptFreedBytes`); blocks up to `HeapBlockBytes` come from the heap, so their pages are
// reused as well. Without the glibc allocator (or under a sanitizer's) this changes nothing.
void keepFreedMemoryForReuse();

// Gives the memory the program has freed and still keeps back to the system. Called when a
// document is closed: the next read may be long in coming, and the memory kept for it would
// otherwise stay the program's for the rest of the session.
void returnFreedMemory();
// How often freed memory was given back since the start (to check that the work that frees a
// text does so).
int freedMemoryReturns();

inline constexpr int HeapBlockBytes = 32 << 20;
inline constexpr int KeptFreedBytes = 256 << 20;

} // namespace platform
