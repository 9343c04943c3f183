#pragma once
// Plays the clip a data event carries (DataContainer::sfx) once on the audio
// source of its own object, while it is enabled.
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "utilities/event_channels/event_subscriber.h"

class SFXManager final : public EventSubscriber,
                         public Quorvel::EventSystem::IGameEventListener<Quorvel::EventSystem::DataContainer> {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised(Quorvel::EventSystem::DataContainer item) override;

private:
    engine::Ref<engine::AudioSource> source;
};
