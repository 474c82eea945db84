#pragma once
// Every buffer whose size comes from a file goes through here: the size is multiplied with
// overflow checks, compared with what the machine can hold, and a refused allocation is a
// false return instead of an exception or an abort.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "platform/system/overwrite_vector.h"

namespace nivora {

// Images are described by 16-bit sizes in the record.
inline constexpr std::uint32_t kMaxImageSide = 65535;

// a * b * c when it fits in size_t.
bool CheckedProduct(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::size_t& out);

// Largest single buffer a reader may ask for (physical memory unless overridden).
std::size_t AllocationLimitBytes();
// For tests: 0 restores the machine's own limit.
void SetAllocationLimitBytesForTesting(std::size_t bytes);

// Uninitialised heap array; empty when the allocation was refused.
template <class T>
class HeapArray {
  public:
    HeapArray() = default;
    HeapArray(HeapArray&& other) noexcept : data_(std::move(other.data_)), size_(other.size_) {
        other.size_ = 0;
    }
    HeapArray& operator=(HeapArray&& other) noexcept {
        data_ = std::move(other.data_);
        size_ = other.size_;
        other.size_ = 0;
        return *this;
    }
    bool Allocate(std::size_t count) {
        data_.reset();
        size_ = 0;
        if (count > AllocationLimitBytes() / sizeof(T)) return false;
        data_.reset(new (std::nothrow) T[count == 0 ? 1 : count]);
        if (!data_) return false;
        size_ = count;
        return true;
    }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    std::span<T> span() { return {data_.get(), size_}; }
    std::span<const T> span() const { return {data_.get(), size_}; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

  private:
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
};

// Resizes a vector (zero-filled) within the limit; false instead of std::bad_alloc.
bool TryResize(system::OverwriteVector<std::uint16_t>& v, std::size_t count);
// The same for a caller that writes every element before any is read: the new elements are
// left unwritten, so that the fresh memory is first touched by the (parallel) writers.
bool TryResizeForOverwrite(system::OverwriteVector<std::uint16_t>& v, std::size_t count);
bool TryResizeForOverwrite(system::OverwriteVector<std::uint8_t>& v, std::size_t count);

}  // namespace nivora
