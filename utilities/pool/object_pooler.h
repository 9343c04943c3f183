#pragma once
// A fixed pool of copies of one template, made once by Initialize and handed
// out last in, first out:
//
//   pool.Initialize(20, *bulletTemplate, nullptr);   // parent "Bullets"
//   if (Bullet* bullet = pool.GetNew()) ...           // nullptr when all are out
//   bullet->pool()->Free(bullet);
//
// Ownership: the copies belong to the scene; the pool refers to them weakly
// and never creates or destroys one after Initialize. The owner (usually a
// component) keeps the pool for its lifetime; when the pool goes, its copies
// forget it (their pool() becomes nullptr). Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/core/ref.h"
#include "utilities/pool/pooled.h"

namespace Quorvel::Pooler {

template <class T>
class ObjectPooler {
    static_assert(std::is_base_of_v<engine::Component, T>, "pooled types are components");
    static_assert(std::is_base_of_v<IPooled<T>, T>, "pooled types derive from IPooled<T>");

public:
    ObjectPooler() = default;
    ObjectPooler(const ObjectPooler&) = delete;
    ObjectPooler& operator=(const ObjectPooler&) = delete;
    ~ObjectPooler() { Release(); }

    /// Makes `count` inactive copies of the object of `templ` under
    /// `optionalParent`, or under a new object named after the template plus
    /// "s" when it is nullptr. Replaces what an earlier call made; those
    /// copies stay in the scene, no longer pooled.
    void Initialize(int count, const T& templ, engine::GameObject* optionalParent);

    /// The copy of the most recently freed slot, made active; nullptr when
    /// every copy is out (the caller skips whatever needed one).
    T* GetNew();

    /// Takes a copy back and makes it inactive. A copy of another pool, or
    /// one already free, is refused with an error line.
    void Free(T* obj);

    std::size_t size() const { return instances.size(); }
    std::size_t freeCount() const { return m_FreeIdx.size(); }

private:
    void Release();

    std::vector<engine::Ref<T>> instances;
    std::vector<std::int32_t> m_FreeIdx;  // a stack: the back is the top
    std::vector<bool> isFree;            // per slot, to refuse a second Free
};

// --- behaviour ------------------------------------------------------------------

template <class T>
void ObjectPooler<T>::Initialize(int count, const T& templ, engine::GameObject* optionalParent) {
    Release();
    const std::size_t slots = count > 0 ? static_cast<std::size_t>(count) : 0;
    instances.assign(slots, engine::Ref<T>());
    isFree.assign(slots, false);
    m_FreeIdx.clear();
    m_FreeIdx.reserve(slots);

    if (!optionalParent) optionalParent = engine::GameObject::Create(templ.gameObject().name() + "s");
    for (std::size_t i = 0; i < slots; ++i) {
        T* copy = engine::Instantiate(templ);
        if (!copy) continue;
        copy->transform().SetParent(&optionalParent->transform(), true);
        copy->gameObject().SetActive(false);
        copy->SetPoolID(static_cast<std::int32_t>(i));
        copy->SetPool(this);
        instances[i] = copy;
        isFree[i] = true;
        m_FreeIdx.push_back(static_cast<std::int32_t>(i));
    }
}

template <class T>
T* ObjectPooler<T>::GetNew() {
    // A copy destroyed behind the pool's back leaves its slot for good.
    while (!m_FreeIdx.empty()) {
        const std::int32_t index = m_FreeIdx.back();
        m_FreeIdx.pop_back();
        isFree[index] = false;
        if (T* copy = instances[index].Get()) {
            copy->gameObject().SetActive(true);
            return copy;
        }
    }
    return nullptr;
}

template <class T>
void ObjectPooler<T>::Free(T* obj) {
    if (!obj) return;
    const std::int32_t index = obj->poolID();
    if (index < 0 || static_cast<std::size_t>(index) >= instances.size() || instances[index].Get() != obj) {
        engine::Log::Error("ObjectPooler: \"" + obj->gameObject().name() + "\" is not a copy of this pool; not taken back");
        return;
    }
    if (isFree[index]) {
        engine::Log::Error("ObjectPooler: \"" + obj->gameObject().name() + "\" is free already; not taken back twice");
        return;
    }
    isFree[index] = true;
    m_FreeIdx.push_back(index);
    obj->gameObject().SetActive(false);
}

template <class T>
void ObjectPooler<T>::Release() {
    for (auto& instance : instances)
        if (T* copy = instance.Get(); copy && copy->pool() == this) copy->SetPool(nullptr);
}

}  // namespace Quorvel::Pooler
