/*
 * Keeps one shake routine at a time, started by the data channel and ended by its own clock or by
 * disabling. Both ends meet in EndShake, where the `shaking` flag decides whether there is a rest
 * position to put back.
 */
#include "presentation/camera/cam_shake.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

const bool CamShake::registered = (engine::RegisterType<CamShake>("CamShake")
                                       .Base<EventSubscriber>()
                                       .Field("intensity", &CamShake::intensity)
                                       .Field("duration", &CamShake::duration)
                                       .State("shaking", &CamShake::shaking)
                                       .State("restPosition", &CamShake::restPosition),
                                   true);

void CamShake::OnEnable() { RegesterEvents(this); }

void CamShake::OnDisable() {
    UnRegesterEvents(this);
    StopRoutine(running);
    EndShake();
}

void CamShake::OnEventRaised(Quorvel::EventSystem::DataContainer) {
    if (!shaking) {
        // Read only while no shake runs; in mid-shake the local position is a random point and
        // would become the new rest.
        restPosition = transform().localPosition();
        shaking = true;
    }
    // The old routine must go first, or its end would put the holder back in the middle of the new
    // shake.
    StopRoutine(running);
    running = StartRoutine(Shake(duration, intensity));
}

engine::Routine CamShake::Shake(float duration, float magnitude) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float x = engine::Random::Range(-1.0f, 1.0f) * magnitude;
        const float y = engine::Random::Range(-1.0f, 1.0f) * magnitude;
        // Set outright, not added to the last jolt, so errors never pile up.
        transform().SetLocalPosition(engine::Vector3(x, y, restPosition.z));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    EndShake();
}

void CamShake::EndShake() {
    if (!shaking) return;
    transform().SetLocalPosition(restPosition);
    shaking = false;
}
