#pragma once
// Jolts the camera holder it sits on whenever its data channel is raised
// (the payload is ignored): for `duration` (0.15 s) its local x and y jump each frame to
// random points within ±intensity of the parent's origin (the holder sits at
// local x = y = 0), then it goes back to its rest position.
//
// A raise during a shake starts the shake again from the same rest position,
// so overlapping shakes always end where the first began, never displaced.
// Disabling it ends a shake at the rest position.
#include "platform/core/routine.h"
#include "platform/core/vector3.h"
#include "utilities/event_channels/event_subscriber.h"

class CamShake final : public EventSubscriber,
                       public Quorvel::EventSystem::IGameEventListener<Quorvel::EventSystem::DataContainer> {
public:
    /// Largest jolt, world units (0.05 to 1.5 make sense).
    float intensity = 0.4f;
    /// Seconds a shake lasts, scaled time.
    float duration = 0.15f;

    /// True from a shake's start until it put the holder back.
    bool isShaking() const { return shaking; }

    void OnEventRaised(Quorvel::EventSystem::DataContainer dataContainer) override;

    void Awake() override {}
    void OnEnable() override;
    void OnDisable() override;

private:
    static const bool registered;

    engine::Routine Shake(float duration, float magnitude);
    void EndShake();

    bool shaking = false;
    engine::Vector3 restPosition;
    engine::RoutineHandle running;
};
