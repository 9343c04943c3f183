/*
 * Routes sounds to four audio sources and steers the background music by two flags.
 * `isGamePlayMode` is set by the game-state handlers and `backgroundState` by EnableAudio;
 * CheckBackground plays music only when both are true. The order in which they become true does
 * not matter, because Home and EnableAudio both run that check.
 */
#include "presentation/sound/sound_manager.h"

#include "game_flow/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "utilities/updaters_and_timers/function_timer.h"

engine::ClassWide<engine::Ref<SoundManager>> SoundManager::instance{"SoundManager.instance"};

namespace {

const bool registered = (engine::RegisterType<SoundManager>("SoundManager")
                             .Base<GameBehaviour>()
                             .Field("bgSoundSource", &SoundManager::bgSoundSource)
                             .Field("buttonClickSource", &SoundManager::buttonClickSource)
                             .Field("effectSource", &SoundManager::effectSource)
                             .Field("mainSoundSource", &SoundManager::mainSoundSource)
                             .Field("failClip", &SoundManager::failClip)
                             .Field("cashPick", &SoundManager::cashPick)
                             .Field("finishLine", &SoundManager::finishLine)
                             .Field("skinUnlock", &SoundManager::skinUnlock)
                             .Field("partJoinClip", &SoundManager::partJoinClip)
                             .Field("CutClip", &SoundManager::CutClip)
                             .Field("RightGateClip", &SoundManager::RightGateClip)
                             .Field("WrongGateClip", &SoundManager::WrongGateClip)
                             .Field("EatStartClip", &SoundManager::EatStartClip)
                             .Field("OrbEat", &SoundManager::OrbEat)
                             .Field("hitClip", &SoundManager::hitClip)
                             .Field("WaterSplatClip", &SoundManager::WaterSplatClip)
                             .Field("AiShout", &SoundManager::AiShout)
                             .Field("healUp", &SoundManager::healUp)
                             .Field("speedUp", &SoundManager::speedUp)
                             .State("isGamePlayMode", &SoundManager::isGamePlayMode)
                             .State("backgroundState", &SoundManager::backgroundState)
                             .Method("PlayButtonSound", &SoundManager::PlayButtonSound),
                         true);

/// The source, or nullptr after one error line naming the missing field.
engine::AudioSource* Required(const engine::Ref<engine::AudioSource>& source, const SoundManager& owner,
                              const char* field) {
    // Called at each use, so an unset source is reported again for each sound tried on it, and the
    // caller skips that sound.
    if (engine::AudioSource* set = source.Get()) return set;
    engine::Log::Error("SoundManager on " + owner.gameObject().Path() + ": " + field + " is not set");
    return nullptr;
}

}  // namespace

void SoundManager::Awake() {
    // A later sound manager leaves a living first one in place, but still subscribes to the game
    // states itself.
    if (!instance) instance = this;
    // The click source starts off and is switched on only by the delayed part of EnableAudio, so
    // button clicks are silent until then.
    if (engine::AudioSource* click = Required(buttonClickSource, *this, "buttonClickSource")) click->SetEnabled(false);
    GameController::onHome.Subscribe(*this, &SoundManager::OnHome);
    GameController::onGameplay.Subscribe(*this, &SoundManager::OnGameplay);
    GameController::onLevelFail.Subscribe(*this, &SoundManager::OnLevelFail);
    GameController::onLevelComplete.Subscribe(*this, &SoundManager::OnLevelComplete);
}

void SoundManager::PlayOneShot(const engine::Ref<engine::AudioClip>& clip, float volume) {
    if (engine::AudioSource* source = Required(effectSource, *this, "effectSource")) source->PlayOneShot(clip, volume);
}

void SoundManager::PlayMainSounds(const engine::Ref<engine::AudioClip>& clip, float volume) {
    if (engine::AudioSource* source = Required(mainSoundSource, *this, "mainSoundSource"))
        source->PlayOneShot(clip, volume);
}

void SoundManager::PlayButtonSound() {
    if (engine::AudioSource* source = Required(buttonClickSource, *this, "buttonClickSource")) source->Play();
}

void SoundManager::EnableAudio(bool active) {
    // Each source is checked on its own: a missing main source is reported, yet the effects and
    // the music still follow the switch.
    if (engine::AudioSource* main = Required(mainSoundSource, *this, "mainSoundSource")) main->SetEnabled(active);
    // Must be set before CheckBackground, which reads it to choose between playing and pausing.
    backgroundState = active;
    if (engine::AudioSource* effects = Required(effectSource, *this, "effectSource")) effects->SetEnabled(active);
    CheckBackground();
    // Late, so the click of the switch that called this is still heard.
    engine::Ref<engine::AudioSource> click = buttonClickSource;
    // The timer captures the click source and the wanted state, not this component, so it does not
    // depend on the manager still living. After a quick on and off each timer applies its own
    // state, and the later one decides.
    Quorvel::Timers::FunctionTimer::Create(
        [click, active] {
            if (engine::AudioSource* source = click.Get()) source->SetEnabled(active);
        },
        1.0f);
}

void SoundManager::OnHome() {
    // Opens the gate in CheckBackground. If audio was enabled earlier, the music starts here.
    isGamePlayMode = true;
    SetBackgroundVolume(0.2f);
    CheckBackground();
}

void SoundManager::OnGameplay() {
    isGamePlayMode = true;
    // Only the volume changes, from Home's 0.2 to 0.5; music that is already playing is not
    // restarted.
    SetBackgroundVolume(0.5f);
}

void SoundManager::OnLevelComplete() { SetBackgroundVolume(0.2f); }

void SoundManager::OnLevelFail() {
    // Disables the source itself and leaves both flags as they were.
    if (engine::AudioSource* music = bgSoundSource.Get()) music->SetEnabled(false);
}

void SoundManager::SetBackgroundVolume(float volume) {
    // Uses a plain Get instead of Required, since the music source may be left unset without an
    // error.
    if (engine::AudioSource* music = bgSoundSource.Get()) music->volume = volume;
}

void SoundManager::CheckBackground() {
    engine::AudioSource* music = bgSoundSource.Get();
    // Before Home, EnableAudio therefore only records its choice in `backgroundState`, and OnHome
    // acts on it.
    if (!isGamePlayMode || !music) return;
    if (backgroundState) {
        // Enabled before Play, because a disabled source cannot play.
        if (!music->isActiveAndEnabled()) music->SetEnabled(true);
        music->Play();
    } else if (music->isPlaying()) {
        music->Pause();
    }
}
