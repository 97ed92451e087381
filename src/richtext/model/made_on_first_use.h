#pragma once

#include <memory>

// The block an object holds apart for what few of its kind need, made when first asked for.
template <typename T>
T &madeOnFirstUse(std::unique_ptr<T> &block)
{
    if (!block)
        block = std::make_unique<T>();
    return *block;
}
