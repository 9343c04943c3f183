#pragma once
// A weapon's sounds on one audio source. The shot sound is the source's own
// clip, started again only once the last one has ended: the gunner asks for
// a shot every frame it aims, and the gunfire plays on without piling up.
// The reload sound plays over it, every time.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"

class FireSound : public GameBehaviour {
public:
    /// Required.
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::AudioClip> ShootingSound;
    engine::Ref<engine::AudioClip> ReloadSound;
    /// 0.3 to 1.
    float volume = 1.0f;

    /// Starts the shot sound unless the source still plays one.
    void PlayShoot();
    void PlayReload();

    /// Keeps the source from playing on its own.
    void Awake() override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;
};
