#pragma once
// Heap allocations of the program, for the "allocs_per_*" counters of the
// benchmarks. Linking allocation_counter.cpp replaces the global operator
// new and delete of the program with counting ones.
#include <cstddef>

/// Allocations made so far through operator new (and CountAllocation).
std::size_t AllocationCount();
/// Counts one allocation made outside operator new (a library's own allocator).
void CountAllocation();
