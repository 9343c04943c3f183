/*
 * Runs an action once after a delay, optionally filling an image meanwhile. Each timer gets a host
 * object whose update hook drives it every time the hook fires, and both the hook and the shared
 * activeTimerList hold a handle to it. Expiry and StopeTimer both end in DestroySelf, which
 * destroys the host and takes the timer off the list. InitObjNeeded must run before the list is
 * used, as it drops entries left from a holder that is gone.
 */
#include "utilities/updaters_and_timers/function_timer.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace Quorvel::Timers {

void FunctionTimer::InitObjNeeded() {
    if (holderObject) return;
    // The old entries went with their scene; their hosts are gone already.
    activeTimerList.clear();
    holderObject = engine::GameObject::Create(kHolderName);
}

FunctionTimer::Handle FunctionTimer::MakeTimer(std::function<void()> action, float timer, std::string timerName,
                                               engine::Transform* parent) {
    engine::GameObject* host = engine::GameObject::Create(kHostName, parent);
    Handle made(new FunctionTimer());
    made->action = std::move(action);
    made->timer = timer;
    made->timerName = std::move(timerName);
    made->obj = host;
    // onUpdate is left for the caller to set, because the two kinds of timer tick through
    // different methods.
    host->AddComponent<UpdateHook>();
    return made;
}

FunctionTimer::Handle FunctionTimer::Create(std::function<void()> action, float timer, std::string timerName) {
    // Comes first because the new host is parented to the holder, and because a later call that
    // found the holder gone would clear the list with this timer in it.
    InitObjNeeded();
    Handle made = MakeTimer(std::move(action), timer, std::move(timerName), &holderObject->transform());
    made->obj->GetComponent<UpdateHook>()->onUpdate = [made] { made->Update(); };
    activeTimerList.push_back(made);
    return made;
}

FunctionTimer::Handle FunctionTimer::Create(std::function<void()> action, engine::Image* image, float timer,
                                           std::string timerName) {
    InitObjNeeded();
    Handle made = MakeTimer(std::move(action), timer, std::move(timerName), nullptr);
    made->image = image;
    // Kept apart from `timer`, which counts down, so that each frame's share of the fill can be
    // worked out.
    made->totalTime = timer;
    if (image) image->SetFillAmount(0.0f);
    made->obj->GetComponent<UpdateHook>()->onUpdate = [made] { made->UpdateImage(); };
    activeTimerList.push_back(made);
    return made;
}

bool FunctionTimer::CountDown() {
    timer -= engine::Time::deltaTime();
    // Exactly zero still counts as running: 1.0 at steps of 0.25 reaches 0 on the fourth tick and
    // fires on the fifth.
    if (timer >= 0.0f) return false;
    if (action) action();
    return true;
}

void FunctionTimer::Update() {
    // A stopped timer ignores any further tick, so its action cannot run afterwards.
    if (isDestroySelf) return;
    if (CountDown()) DestroySelf();
}

void FunctionTimer::UpdateImage() {
    if (isDestroySelf) return;
    if (CountDown()) {
        // Sets the fill to exactly full, since the added steps may not sum to 1. The image is
        // looked up after the action ran, as the action may have destroyed it.
        if (engine::Image* filled = image.Get()) filled->SetFillAmount(1.0f);
        DestroySelf();
        return;
    }
    engine::Image* filled = image.Get();
    // Adds to the fill the image has now: with totalTime 2 and a step of 0.5, each tick adds 0.25.
    // The totalTime test avoids dividing by zero.
    if (filled && totalTime > 0.0f) filled->SetFillAmount(filled->fillAmount() + engine::Time::deltaTime() / totalTime);
}

void FunctionTimer::DestroySelf() {
    isDestroySelf = true;
    engine::Object::Destroy(obj.Get());
    // If the holder is gone, this empties the list and the search below finds nothing to erase.
    InitObjNeeded();
    auto it = std::find_if(activeTimerList.begin(), activeTimerList.end(),
                           [this](const Handle& entry) { return entry.get() == this; });
    if (it != activeTimerList.end()) activeTimerList.erase(it);
}

// Stops every timer of that name, not just the first: with A, B, A, stopping A leaves B.
void FunctionTimer::StopeTimer(std::string_view timerName) {
    // DestroySelf takes the entry out, so the next one moves into place; it
    // may also find the holder gone and empty the list, which ends the walk.
    for (std::size_t i = 0; i < activeTimerList.size();) {
        if (activeTimerList[i]->timerName != timerName) {
            ++i;
            continue;
        }
        Handle timer = activeTimerList[i];  // the list lets go of it while it stops
        timer->DestroySelf();
        // Steps past the timer if it is still in its place, so the loop cannot stick on it.
        if (i < activeTimerList.size() && activeTimerList[i] == timer) ++i;
    }
}

}  // namespace Quorvel::Timers
