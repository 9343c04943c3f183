#pragma once
// A sound emitter on a scene object: one main clip (Play, Pause, UnPause,
// Stop) and any number of one-shots on top (PlayOneShot). Sources sound
// through the running AudioSystem; with none, every call does nothing.
//
// A source that is disabled, or whose object is inactive, is silent: Play
// and PlayOneShot do nothing, and disabling it stops what it was playing.
// Enabling it plays the main clip when playOnAwake is set.
// Volumes are 0..1; a one-shot sounds at volume × volumeScale, and a change
// of volume reaches the playing sounds at the end of the frame.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;

    /// Plays the main clip from its start (again, if it was playing or paused).
    void Play();
    /// Holds the main clip and this source's one-shots; only a playing source pauses.
    void Pause();
    void UnPause();
    /// Ends the main clip and the one-shots.
    void Stop();
    /// Plays `oneShot` once over whatever else the source plays. A missing
    /// clip is an authoring error: one error line naming the source.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
    /// The main clip sounds (started, not paused, not at its end). One-shots
    /// do not count.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
