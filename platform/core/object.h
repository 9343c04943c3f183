#pragma once
// Base of everything the engine can destroy and the game can refer to weakly:
// scene objects, components and assets. Each object owns a slot in a
// process-wide table; a Ref holds the slot and its generation, so a Ref to a
// destroyed object compares unset instead of dangling.
#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique while the object lives; never reused within a run.
    std::uint32_t InstanceId() const { return instanceId; }
    std::uint32_t Slot() const { return slot; }
    std::uint32_t Generation() const { return generation; }

    /// Set by Destroy at once; the object goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    /// Destroys at the end of the current frame (after `delay` scaled seconds
    /// when given). Destroying a scene object destroys its children and
    /// components too. Safe to call twice and with nullptr.
    static void Destroy(Object* object, float delay = 0.0f);

    /// Looks a slot up; nullptr when the generation no longer matches.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);

protected:
    friend class Engine;
    friend class GameObject;
    bool destroyPending = false;

private:
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    std::uint32_t instanceId = 0;
};

}  // namespace engine
