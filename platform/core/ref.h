#pragma once
// Weak handle to an Object (scene object, component or asset). Unset once the
// target is destroyed; `if (ref)` is the test. Keep Refs, never raw pointers,
// across frames.
#include <cstdint>
#include <type_traits>

#include "platform/core/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        const Object* object = target ? AsObject(target) : nullptr;
        pointer = object ? target : nullptr;
        if (object) {
            slot = object->Slot();
            generation = object->Generation();
        } else {
            slot = 0;
            generation = 0;
        }
    }

    /// nullptr when unset or destroyed.
    T* Get() const {
        if (!pointer) return nullptr;
        return Object::Resolve(slot, generation) ? pointer : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Two refs are equal when they name the same live target (two unset refs are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    // Works for interfaces too: the target must also derive from Object.
    static const Object* AsObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return target;
        else
            return dynamic_cast<const Object*>(target);
    }

    T* pointer = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace engine
