#pragma once
// The scene's one sound component. It owns the four audio sources and the
// game's effect clips, follows the game state with the background music and
// plays one-shots for the rest of the game through `instance`:
//
//   if (SoundManager* sound = SoundManager::instance.Get())
//       sound->PlayOneShot(sound->EatStartClip, 0.5f);
//
// Sound effects switched off (EnableAudio(false)) disable the effect and
// main sources at once, so later one-shots are silent; the click source
// follows 1 s later so the click of the switch itself is still heard.
// Background music plays only once audio was enabled and the game reached
// Home, and stays off after a failed level until the scene reloads.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_wide.h"
#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"

class SoundManager : public GameBehaviour {
public:
    /// The live sound manager: the first one created while none lived.
    static engine::ClassWide<engine::Ref<SoundManager>> instance;

    engine::Ref<engine::AudioSource> bgSoundSource;      // background music; may be unset
    engine::Ref<engine::AudioSource> buttonClickSource;  // button clicks, with its own clip
    engine::Ref<engine::AudioSource> effectSource;       // one-shot effects
    engine::Ref<engine::AudioSource> mainSoundSource;    // main events (the player's death)

    engine::Ref<engine::AudioClip> failClip;
    engine::Ref<engine::AudioClip> cashPick;
    engine::Ref<engine::AudioClip> finishLine;
    engine::Ref<engine::AudioClip> skinUnlock;
    engine::Ref<engine::AudioClip> partJoinClip;
    engine::Ref<engine::AudioClip> CutClip;
    engine::Ref<engine::AudioClip> RightGateClip;
    engine::Ref<engine::AudioClip> WrongGateClip;
    engine::Ref<engine::AudioClip> EatStartClip;
    engine::Ref<engine::AudioClip> OrbEat;
    engine::Ref<engine::AudioClip> hitClip;
    engine::Ref<engine::AudioClip> WaterSplatClip;
    engine::Ref<engine::AudioClip> AiShout;
    engine::Ref<engine::AudioClip> healUp;
    engine::Ref<engine::AudioClip> speedUp;

    bool isGamePlayMode = false;
    /// Music allowed (sound effects switched on).
    bool backgroundState = false;

    /// Once on `effectSource`.
    void PlayOneShot(const engine::Ref<engine::AudioClip>& clip, float volume);
    /// Once on `mainSoundSource`.
    void PlayMainSounds(const engine::Ref<engine::AudioClip>& clip, float volume);
    /// Plays `buttonClickSource` with its own clip.
    void PlayButtonSound();
    /// Switches sound on or off (the sound-effects switch).
    void EnableAudio(bool active);

    void Awake() override;

private:
    void OnHome();
    void OnGameplay();
    void OnLevelComplete();
    void OnLevelFail();
    void SetBackgroundVolume(float volume);
    /// Plays or pauses the music as `backgroundState` says, once in play mode.
    void CheckBackground();
};
