/*
 * Joins two sources of harm into one shake signal. Levels arrive through the inherited event
 * channel and are compared with the last one heard; damage arrives from the hub and needs no
 * comparison. Both end in Shake, which raises the shake channel with a payload prepared once in
 * Awake.
 */
#include "presentation/camera/shake_on_hit.h"

#include "game_flow/global_event_system.h"
#include "game_flow/refrence_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

const bool ShakeOnHit::registered = (engine::RegisterType<ShakeOnHit>("ShakeOnHit")
                                         .Base<EventSubscriber>()
                                         .Field("shakeChannel", &ShakeOnHit::shakeChannel)
                                         .State("heardLevel", &ShakeOnHit::heardLevel)
                                         .State("lastLevel", &ShakeOnHit::lastLevel),
                                     true);

void ShakeOnHit::Awake() {
    if (!shakeChannel)
        engine::Log::Error("ShakeOnHit on " + gameObject().Path() + ": shakeChannel is not set; hits shake nothing");
    payload.obj = &gameObject();
    // Without the registry or its hub only level drops can shake.
    if (RefrenceManager* registry = RefrenceManager::instance.Get())
        if (GlobalEventSystem* hub = registry->globalEventSystem.Get())
            hub->onTakeDamage.Subscribe(*this, [this](int) { Shake(); });
}

void ShakeOnHit::OnEnable() { RegesterEvents(this); }

void ShakeOnHit::OnDisable() { UnRegesterEvents(this); }

void ShakeOnHit::OnEventRaised(Quorvel::EventSystem::DataContainer dataContainer) {
    // For the levels 5, 7, 4 only the 4 counts as a drop. `heardLevel` keeps the first level from
    // being compared with the initial 0.
    const bool dropped = heardLevel && dataContainer.hitCount < lastLevel;
    heardLevel = true;
    lastLevel = dataContainer.hitCount;
    if (dropped) Shake();
}

void ShakeOnHit::Shake() {
    if (Quorvel::EventSystem::DataEvent* channel = shakeChannel.Get()) channel->Raise(payload);
}
