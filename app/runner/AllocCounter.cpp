/*
 * Replaces the global operator new and delete forms so that heap allocations are counted in one
 * process-wide atomic. The new forms go through two helpers that count first and then ask malloc
 * or aligned_alloc; AllocationCount reads the total. The delete forms all end in free, so both
 * helpers must keep taking memory from the malloc family.
 */
#include "app/runner/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Relaxed order is enough, as no other data is published through this number.
std::atomic<std::uint64_t> g_allocations{0};

void* CountedAlloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for running out of memory below.
    if (n == 0) n = 1;
    if (void* p = std::malloc(n)) return p;
    throw std::bad_alloc();
}
void* CountedAlignedAlloc(std::size_t n, std::align_val_t al) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(al);
    if (n == 0) n = 1;
    // Rounds the size up to a multiple of the alignment for aligned_alloc: 40 bytes at alignment
    // 32 give 71 / 32 * 32 = 64.
    n = (n + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, n)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the process, so failure becomes null.
    try {
        return CountedAlloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t al) { return CountedAlignedAlloc(n, al); }
void* operator new[](std::size_t n, std::align_val_t al) { return CountedAlignedAlloc(n, al); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace marova::app {
std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace marova::app
