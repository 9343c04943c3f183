#pragma once
// Runs every tween at the Animate step of the frame (after routines, before
// late hooks). Tweens are made and steered through the Tween handle
// (tween.h); this system owns their pooled records. One runs at a time.
//
// Per frame (Animate):
//   1. every live, unpaused tween made before this step advances by the
//      scaled frame time (unscaled when it asked for it), its delay first;
//      a tween whose target was destroyed dies silently, without callbacks;
//   2. each one writes its value for the frame;
//   3. then the frame's callbacks run: OnStepComplete at the end of each
//      loop cycle, OnComplete at the end of the tween, then OnKill when it
//      auto-kills. They run in the order the tweens reached those moments
//      inside the frame's time span (the one that needed the least of the
//      frame first); moments that tie run in the order the tweens were made,
//      and one tween's step comes before its completion.
// Callbacks may make, kill or restart any tween. A tween killed before its
// callback's turn gets no callback; a tween made during the step starts on
// the next frame. Records are reused: steady frames allocate nothing.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween_record.h"

namespace engine {

class Object;
class Transform;

class TweenSystem final : public FrameSystem {
public:
    TweenSystem();
    /// Leaves the running engine's frame, so it may go before the engine.
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// The running tween system, nullptr when none.
    static TweenSystem* Current();

    void Animate(float deltaTime) override;
    /// Tweens of objects in `scene`, and tweens without a target made while
    /// it was the active scene, die silently.
    void SceneUnloading(Scene& scene) override;

    // Each returns how many tweens it killed. With `complete`, a tween jumps
    // to its end and runs OnComplete before it dies; every killed tween runs
    // OnKill.
    int KillAll(bool complete = false);
    /// Tweens whose target is `target` or a component of it.
    int KillByTarget(const Object& target, bool complete = false);
    int KillByTarget(const Transform& target, bool complete = false);
    int KillById(int id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);

    /// Tweens alive: waiting, playing, paused, or complete and kept.
    int activeCount() const;
    /// Records the pool holds, alive or free.
    std::size_t poolSize() const { return chunks.size() * kChunkSize; }

private:
    friend class Tween;
    static constexpr std::uint32_t kChunkSize = 256;

    struct PendingEvent {
        float moment;  // fraction of the frame at which it happened
        std::uint64_t sequence;
        std::uint32_t order;
        std::uint32_t slot;
        std::uint32_t generation;
        bool complete;  // false: the end of one loop cycle
    };

    TweenRecord& At(std::uint32_t slot) { return chunks[slot / kChunkSize][slot % kChunkSize]; }
    const TweenRecord& At(std::uint32_t slot) const { return chunks[slot / kChunkSize][slot % kChunkSize]; }
    /// A live record with that generation, else nullptr.
    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);
    std::uint32_t Allocate();
    void Compact();

    void Advance(std::uint32_t slot, float scaledDelta, float unscaledDelta);
    /// Reads the start and settles the end; false when the target is gone.
    bool Startup(std::uint32_t slot);
    /// Writes `value`; false (and the tween died silently) when the target is gone.
    bool Apply(std::uint32_t slot, Vector4 value);
    bool Capture(TweenRecord& record, Vector4& out);
    /// The given end as a value: absolute, or relative to `base`.
    Vector4 Settle(const TweenRecord& record, const Vector4& base) const;
    Vector4 ValueAt(const TweenRecord& record, int cycle, float progress) const;
    Vector4 FinalValue(const TweenRecord& record) const;
    void ApplyStart(std::uint32_t slot);

    /// Jumps to the end and runs OnComplete once; then dies when `killAfter`
    /// or auto-kill says so.
    void Complete(std::uint32_t slot, bool killAfter);
    void Kill(std::uint32_t slot, bool complete);
    void KillSilently(TweenRecord& record);
    template <class Match>
    int KillMatching(bool complete, Match match);
    void Deliver(const PendingEvent& event);
    void RunCallback(std::uint32_t slot, std::function<void()> TweenRecord::*callback);

    static std::uint32_t nextSerial;
    std::uint32_t serial;
    std::vector<std::unique_ptr<TweenRecord[]>> chunks;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> order;  // live slots in creation order (dead ones until compaction)
    std::vector<PendingEvent> events;
    std::uint64_t nextSequence = 1;
    std::uint64_t pass = 0;
    std::uint32_t eventOrder = 0;
    bool animating = false;
};

}  // namespace engine
