#pragma once

#include <memory>

// The plain pointer behind a plain or shared pointer, so model code can take what a
// neighbour hands out without depending on how it holds it.
template <typename T>
T *rawPointer(T *pointer) { return pointer; }
template <typename T>
T *rawPointer(const std::shared_ptr<T> &pointer) { return pointer.get(); }
