/*
 * Keeps one process-wide list of animators sorted by sequence() and steps them on each Animate
 * call. While a step runs the list is neither grown nor shrunk: Track parks newcomers in `joining`
 * and Untrack blanks entries to nullptr. Animate then removes the blanks and merges the newcomers,
 * so the changes settle before the next step.
 */
#include "platform/anim/animator_system.h"

#include <algorithm>
#include <vector>

#include "platform/anim/animator.h"

namespace engine {
namespace {

struct Tracked {
    std::vector<Animator*> list;     // by wake sequence; nullptr for those untracked during a step
    std::vector<Animator*> joining;  // tracked during a step
    bool stepping = false;
    bool holes = false;
};

Tracked& State() {
    // Built on first use and shared by all callers, so the static Track and Untrack need no
    // AnimatorSystem object.
    static Tracked tracked;
    return tracked;
}

void InsertInOrder(std::vector<Animator*>& list, Animator* animator) {
    auto at = std::upper_bound(list.begin(), list.end(), animator,
                               [](const Animator* a, const Animator* b) { return a->sequence() < b->sequence(); });
    list.insert(at, animator);
}

}  // namespace

AnimatorSystem::~AnimatorSystem() {
    // An engine that outlives this system must not call it while closing its scenes.
    if (Engine* running = Engine::Current()) running->RemoveSystem(this);
}

void AnimatorSystem::Animate(float deltaTime) {
    Tracked& tracked = State();
    tracked.stepping = true;
    for (std::size_t i = 0; i < tracked.list.size(); ++i)
        if (Animator* animator = tracked.list[i]) animator->Step(deltaTime);
    tracked.stepping = false;
    // The blanks must go before the merge, because InsertInOrder reads sequence() through the
    // entries it compares.
    if (tracked.holes) {
        tracked.list.erase(std::remove(tracked.list.begin(), tracked.list.end(), nullptr), tracked.list.end());
        tracked.holes = false;
    }
    for (Animator* animator : tracked.joining) InsertInOrder(tracked.list, animator);
    tracked.joining.clear();
}

void AnimatorSystem::Track(Animator& animator) {
    Tracked& tracked = State();
    if (tracked.stepping)
        tracked.joining.push_back(&animator);
    else
        InsertInOrder(tracked.list, &animator);
}

void AnimatorSystem::Untrack(Animator& animator) {
    Tracked& tracked = State();
    // An animator tracked and untracked within one step may sit in `joining` only; left there,
    // Animate would insert it afterwards.
    tracked.joining.erase(std::remove(tracked.joining.begin(), tracked.joining.end(), &animator), tracked.joining.end());
    auto it = std::find(tracked.list.begin(), tracked.list.end(), &animator);
    if (it == tracked.list.end()) return;
    if (tracked.stepping) {
        *it = nullptr;
        tracked.holes = true;
    } else {
        tracked.list.erase(it);
    }
}

}  // namespace engine
