#pragma once
// Behaviour attached to a state or a state machine of an animator controller
// by its registered type name (see animator_controller.h). Every animator
// that uses the controller gets its own instance of each attachment, made
// when the animator takes the controller and copied from the fields written
// in the file.
//
// Register a behaviour from a static initialiser in its .cpp, with the stored
// fields the controller file may set:
//
//   static const bool registered =
//       (engine::RegisterBehaviour<Dancer>("Dancer").Field("dances", &Dancer::dances), true);
//
// The calls come from the animator's step (the Animate part of the frame). A
// behaviour may set parameters, call Play and change anything in the scene;
// the animator applies a Play on its next step.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/type_registry.h"

namespace engine {

class Animator;

/// What a behaviour is told about the state it is called for.
struct AnimatorStateInfo {
    int nameHash = 0;  // Animator::StringToHash of the state's name
    /// Loops done plus the share of the current one (1.5 = half way through the second).
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one loop at speed 1
    float speed = 1.0f;
    bool loop = false;
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // A behaviour on a state hears that state; one on a state machine hears
    // the machine and every state inside it.
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    /// `stateMachineHash` is Animator::StringToHash of the machine's name.
    virtual void OnStateMachineEnter(Animator&, int /*stateMachineHash*/) {}
    virtual void OnStateMachineExit(Animator&, int /*stateMachineHash*/) {}
};

/// Makes behaviours by registered type name.
class StateMachineBehaviours {
public:
    struct Kind {
        std::function<std::unique_ptr<StateMachineBehaviour>()> make;
        /// The behaviour as its registered type, which its stored fields expect.
        std::function<void*(StateMachineBehaviour*)> self;
    };
    static void Add(const std::string& name, Kind kind);
    /// nullptr for a name never registered as a behaviour.
    static const Kind* Find(std::string_view name);
};

template <class T>
TypeBuilder<T> RegisterBehaviour(std::string name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "behaviours derive from StateMachineBehaviour");
    StateMachineBehaviours::Add(name, {[] { return std::unique_ptr<StateMachineBehaviour>(new T()); },
                                       [](StateMachineBehaviour* behaviour) -> void* {
                                           return static_cast<T*>(behaviour);
                                       }});
    return RegisterType<T>(std::move(name));
}

}  // namespace engine
