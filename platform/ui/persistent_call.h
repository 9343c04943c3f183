#pragma once
// A listener stored with the scene: an operation registered with its type
// (RegisterType<T>().Method("TapToPlay", ...)) on a component of the scene.
//   "onClick": [{"target": {"ref": "Manager#UIManager"}, "method": "TapToPlay"}]
#include <string>

#include "platform/core/ref.h"

namespace engine {

class Component;

struct PersistentCall {
    Ref<Component> target;
    std::string method;

    /// Calls the operation; an unset or destroyed target does nothing. An
    /// operation the target's type does not have is reported once.
    void Invoke() const;

private:
    static const bool registered;
    mutable bool reported = false;
};

}  // namespace engine
