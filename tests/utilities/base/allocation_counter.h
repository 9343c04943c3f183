#pragma once
// Counts heap allocations made on this thread while a CountAllocations
// lives. Linked only into the allocation test program, which replaces the
// global operator new for that purpose.
#include <cstddef>

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    std::size_t count() const;

private:
    std::size_t start;
};
