#include "tests/utilities/base/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t allocations = 0;
thread_local int counting = 0;

void* Allocate(std::size_t size) {
    if (counting > 0) ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

CountAllocations::CountAllocations() : start(allocations) { ++counting; }
CountAllocations::~CountAllocations() { --counting; }
std::size_t CountAllocations::count() const { return allocations - start; }
