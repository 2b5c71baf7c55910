#pragma once
// An allocator whose vectors leave new numbers unset when they grow, for a buffer its filler
// writes in full before anything reads it: the zeroes a plain vector writes first would only
// be overwritten. Every other way of making elements (assign, a value to copy) is unchanged.
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <class T>
struct TUnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TUnsetAllocator<U>;
    };
    TUnsetAllocator() = default;
    template <class U>
    TUnsetAllocator(const TUnsetAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
    }
};

template <class T>
using TUnsetVector = std::vector<T, TUnsetAllocator<T>>;
