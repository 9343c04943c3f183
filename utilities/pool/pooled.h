#pragma once
// What a pooled component knows of its pool: its slot and the pool itself.
// Every type kept in an ObjectPooler<T> derives from IPooled<T>; the pool
// sets both when it makes the copy.
#include <cstdint>

namespace Quorvel::Pooler {

template <class T>
class ObjectPooler;

template <class T>
class IPooled {
public:
    virtual ~IPooled() = default;

    std::int32_t poolID() const { return slot; }
    void SetPoolID(std::int32_t value) { slot = value; }
    /// nullptr when the copy belongs to no pool (any more).
    ObjectPooler<T>* pool() const { return owner; }
    void SetPool(ObjectPooler<T>* value) { owner = value; }

private:
    std::int32_t slot = -1;
    ObjectPooler<T>* owner = nullptr;
};

}  // namespace Quorvel::Pooler
