/*
 * Hears data events between enabling and disabling, and hands each event's clip to the audio
 * source found in Awake.
 */
#include "presentation/sound/sfx_manager.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace {

const bool registered = (engine::RegisterType<SFXManager>("SFXManager").Base<EventSubscriber>(), true);

}  // namespace

void SFXManager::Awake() {
    source = GetComponent<engine::AudioSource>();
    if (!source) engine::Log::Error("SFXManager on " + gameObject().Path() + ": no AudioSource on its object");
}

void SFXManager::OnEnable() { RegesterEvents(this); }

void SFXManager::OnDisable() { UnRegesterEvents(this); }

void SFXManager::OnEventRaised(Quorvel::EventSystem::DataContainer item) {
    // Without a source, already reported in Awake, the event is dropped silently.
    if (engine::AudioSource* speaker = source.Get()) speaker->PlayOneShot(item.sfx);
}
