/*
 * Replaces the plain, array and nothrow forms of global operator new with versions built on
 * malloc, and the matching deletes with free. Each replaced new goes through one function that
 * raises a per-thread total while at least one CountAllocations lives on that thread. A counter
 * notes the total at its birth and reports the difference, so nested counters each measure their
 * own span.
 */
#include "tests/utilities/base/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t allocations = 0;
thread_local int counting = 0;

void* Allocate(std::size_t size) noexcept {
    if (counting > 0) ++allocations;
    // malloc(0) may return null, which AllocateOrThrow would take for exhausted memory, so a
    // zero-size request asks for one byte.
    return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
}  // namespace

// Every form that pairs with free() below is replaced, so none mixes with
// another allocator.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

CountAllocations::CountAllocations() : start(allocations) { ++counting; }
CountAllocations::~CountAllocations() { --counting; }
std::size_t CountAllocations::count() const { return allocations - start; }
