#pragma once
// Reusable lists for code that may run inside itself (a hook that calls
// back into the code that called it): each depth of nesting keeps a list of
// its own, so once warm, taking a list allocates nothing.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class ScratchLists {
public:
    /// An empty list, lent until the lease goes.
    class Lease {
    public:
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { --owner.depth; }
        std::vector<T>& operator*() const { return list; }
        std::vector<T>* operator->() const { return &list; }

    private:
        friend class ScratchLists;
        Lease(ScratchLists& lists, std::vector<T>& lent) : owner(lists), list(lent) {}
        ScratchLists& owner;
        std::vector<T>& list;
    };

    Lease Take() {
        if (depth == lists.size()) lists.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& list = *lists[depth++];
        list.clear();
        return Lease(*this, list);
    }

private:
    // Held by pointer: a deeper Take may grow `lists` while a shallower
    // lease still uses its list.
    std::vector<std::unique_ptr<std::vector<T>>> lists;
    std::size_t depth = 0;
};

}  // namespace engine
