#pragma once
// An allocator for the frame-sized buffers that readers fill whole: resize(n) and construction
// with a size leave new elements of a trivial type unwritten. A frame of hundreds of megabytes
// is then not zero-filled on one thread just before the readers write every sample again on
// all of them: the first touch of fresh memory is the larger part of reading a frame that
// sits in the page cache. A value given (resize(n, 0), assign(n, 0), a count and a value) is
// written as usual.

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace nivora::system {

template <class T>
class OverwriteAllocator : public std::allocator<T> {
  public:
    template <class U>
    struct rebind {
        using other = OverwriteAllocator<U>;
    };
    OverwriteAllocator() noexcept = default;
    template <class U>
    OverwriteAllocator(const OverwriteAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <class T, class U>
bool operator==(const OverwriteAllocator<T>&, const OverwriteAllocator<U>&) noexcept {
    return true;
}

template <class T>
using OverwriteVector = std::vector<T, OverwriteAllocator<T>>;

// The same values, whichever allocator holds them (found by argument lookup).
template <class T>
bool operator==(const OverwriteVector<T>& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace nivora::system
