/*
 * Runs tweens through a real engine host and checks what they write, when their callbacks fire and
 * when they end. A test makes objects, starts tweens through the static Tween functions, steps
 * whole frames and then reads the targets back; many tests do this from a table of cases. Because
 * a frame is a fixed 1/8 s, expected values follow from counting frames. Later tests cover the
 * ways a tween can end early: by a kill, by a destroyed target or by a closed scene. The last test
 * uses a bare engine without the host, where no tween can be made.
 */
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/host/engine_host.h"
#include "platform/render/material.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// Frames of 1/8 s: elapsed times add up exactly in binary.
constexpr double kFrame = 0.125;

// Brings vectors and rotations into one four-number form, so a single table can compare either
// kind. Vectors get 0 as their fourth number.
Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// No tolerance: a tween that ends a rounding step away from its end value fails.
void ExpectExactly(const Vector4& actual, const Vector4& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
    EXPECT_EQ(actual.w, expected.w);
}

// For values part of the way, which come out of arithmetic and may be off by rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A component with one plain float, used as a target that a tween can be tied to with SetTarget.
class Holder : public Component {
public:
    float value = 0.0f;
};
const bool registered = (RegisterType<Holder>("TweenTestHolder"), true);

class TweenSystemTest : public ::testing::Test {
protected:
    EngineHost host;
    // Both references point into the host, so it has to be declared before them.
    Engine& running = host.engine();
    TweenSystem& tweens = host.tweens();
    std::vector<std::string> log;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) running.Frame(kFrame);
    }
    Transform& Make(const char* name, const Vector3& localPosition = Vector3::zero()) {
        Transform& t = GameObject::Create(name)->transform();
        t.SetLocalPosition(localPosition);
        return t;
    }
    // The text is captured by value and outlives the caller's string. The fixture is captured by
    // pointer, so the callback may only run while the test is alive.
    Tween::Callback Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
};

TEST_F(TweenSystemTest, EveryKindLandsExactlyOnItsEndValue) {
    // These four are targets outside the transform. The lambdas of the table refer to them, so
    // they must live until the last case has run.
    float number = 0.25f;
    Color color(0.1f, 0.2f, 0.3f, 0.4f);
    Vector2 flat(1.0f, 2.0f);
    Material glow("Glow");
    const Quaternion turned = Quaternion::Euler(5.0f, -40.0f, 70.0f);
    const Vector3 point(4.0f, -2.0f, 6.0f);
    struct Case {
        const char* name;
        // Called only when its case runs, so the tween starts on an object that has already been
        // placed, turned and scaled.
        std::function<Tween(Transform&)> make;
        std::function<Vector4(const Transform&)> read;
        Vector4 expected;
    };
    const auto position = [](const Transform& t) { return Pack(t.position()); };
    const auto local = [](const Transform& t) { return Pack(t.localPosition()); };
    const auto scale = [](const Transform& t) { return Pack(t.localScale()); };
    const auto rotation = [](const Transform& t) { return Pack(t.rotation()); };
    const auto localRotation = [](const Transform& t) { return Pack(t.localRotation()); };
    const auto imageColor = [](const Transform& t) {
        const Color c = t.gameObject().GetComponent<Image>()->color();
        return Vector4(c.r, c.g, c.b, c.a);
    };
    // Most of these numbers have no exact binary form. Computing start + (end - start) in floats
    // can miss the end by a rounding step, so landing exactly calls for the end value itself.
    const Vector3 start(0.3f, 0.7f, -1.1f);
    // Tweens of one axis must leave the others alone: MoveX from (0.3, 0.7, -1.1) expects (4.2,
    // 0.7, -1.1), and ScaleY keeps the 0.9 and 1.3 set in the loop below.
    const Case cases[] = {
        {"Move", [](Transform& t) { return Tween::Move(t, {1.1f, -2.3f, 3.7f}, 0.5f); }, position,
         {1.1f, -2.3f, 3.7f, 0.0f}},
        {"MoveLocal", [](Transform& t) { return Tween::MoveLocal(t, {-1.3f, 9.1f, 0.2f}, 0.5f); }, local,
         {-1.3f, 9.1f, 0.2f, 0.0f}},
        {"MoveX", [](Transform& t) { return Tween::MoveX(t, 4.2f, 0.5f); }, position, {4.2f, 0.7f, -1.1f, 0.0f}},
        {"MoveY", [](Transform& t) { return Tween::MoveY(t, 4.2f, 0.5f); }, position, {0.3f, 4.2f, -1.1f, 0.0f}},
        {"MoveLocalZ", [](Transform& t) { return Tween::MoveLocalZ(t, -7.7f, 0.5f); }, local,
         {0.3f, 0.7f, -7.7f, 0.0f}},
        {"Scale", [](Transform& t) { return Tween::Scale(t, {0.1f, 2.5f, 3.3f}, 0.5f); }, scale,
         {0.1f, 2.5f, 3.3f, 0.0f}},
        {"ScaleUniform", [](Transform& t) { return Tween::Scale(t, 2.0f, 0.5f); }, scale, {2.0f, 2.0f, 2.0f, 0.0f}},
        {"ScaleY", [](Transform& t) { return Tween::ScaleY(t, 0.0f, 0.5f); }, scale, {0.9f, 0.0f, 1.3f, 0.0f}},
        {"Jump", [](Transform& t) { return Tween::Jump(t, {5.0f, 1.0f, -3.0f}, 2.0f, 3, 0.5f); }, position,
         {5.0f, 1.0f, -3.0f, 0.0f}},
        {"JumpLocal", [](Transform& t) { return Tween::JumpLocal(t, {5.0f, 1.0f, -3.0f}, 2.0f, 1, 0.5f); }, local,
         {5.0f, 1.0f, -3.0f, 0.0f}},
        // The transform keeps rotations normalised; the tween hands over the end itself.
        {"RotateQuaternion", [&](Transform& t) { return Tween::Rotate(t, turned, 0.5f); }, rotation,
         Pack(turned.normalized())},
        {"RotateLocalEuler", [](Transform& t) { return Tween::RotateLocal(t, {0.0f, 90.0f, 0.0f}, 0.5f); },
         localRotation, Pack(Quaternion::Euler(0.0f, 90.0f, 0.0f).normalized())},
        {"RotateBeyond360",
         [](Transform& t) { return Tween::RotateLocal(t, {0.0f, 400.0f, 0.0f}, 0.5f, RotateMode::FastBeyond360); },
         localRotation, Pack(Quaternion::Euler(0.0f, 400.0f, 0.0f).normalized())},
        {"LookAt", [&](Transform& t) { return Tween::LookAt(t, point, 0.5f); }, rotation,
         Pack(Quaternion::LookRotation(point - start).normalized())},
        {"ToFloat",
         [&](Transform&) { return Tween::To([&] { return number; }, [&](float v) { number = v; }, 7.3f, 0.5f); },
         [&](const Transform&) { return Vector4(number, 0.0f, 0.0f, 0.0f); }, {7.3f, 0.0f, 0.0f, 0.0f}},
        {"ToColor",
         [&](Transform&) {
             // The getter supplies the start colour and the setter receives each new one, so the
             // tween needs no target object.
             return Tween::To([&] { return color; }, [&](const Color& c) { color = c; }, Color(0.9f, 0.8f, 0.7f, 0.6f),
                              0.5f);
         },
         [&](const Transform&) { return Vector4(color.r, color.g, color.b, color.a); }, {0.9f, 0.8f, 0.7f, 0.6f}},
        {"ToVector2",
         [&](Transform&) {
             return Tween::To([&] { return flat; }, [&](const Vector2& v) { flat = v; }, Vector2(-3.1f, 0.7f), 0.5f);
         },
         [&](const Transform&) { return Vector4(flat.x, flat.y, 0.0f, 0.0f); }, {-3.1f, 0.7f, 0.0f, 0.0f}},
        {"AnchorPos",
         [](Transform& t) {
             // The component is added here because Make gives the object no RectTransform.
             return Tween::AnchorPos(*t.gameObject().AddComponent<RectTransform>(), {-40.5f, 12.25f}, 0.5f);
         },
         [](const Transform& t) {
             const Vector2 p = t.gameObject().GetComponent<RectTransform>()->anchoredPosition();
             return Vector4(p.x, p.y, 0.0f, 0.0f);
         },
         {-40.5f, 12.25f, 0.0f, 0.0f}},
        {"FadeCanvasGroup",
         [](Transform& t) { return Tween::Fade(*t.gameObject().AddComponent<CanvasGroup>(), 0.25f, 0.5f); },
         [](const Transform& t) { return Vector4(t.gameObject().GetComponent<CanvasGroup>()->alpha(), 0, 0, 0); },
         {0.25f, 0.0f, 0.0f, 0.0f}},
        {"FadeImage", [](Transform& t) { return Tween::Fade(*t.gameObject().AddComponent<Image>(), 0.5f, 0.5f); },
         imageColor, {1.0f, 1.0f, 1.0f, 0.5f}},
        {"GraphicColor",
         [](Transform& t) {
             return Tween::GraphicColor(*t.gameObject().AddComponent<Image>(), Color(0.2f, 0.4f, 0.6f, 0.8f), 0.5f);
         },
         imageColor, {0.2f, 0.4f, 0.6f, 0.8f}},
        {"MaterialColor",
         [&](Transform&) { return Tween::MaterialColor(glow, Color(0.5f, 0.25f, 1.0f, 0.75f), 0.5f, "_EmissionColor"); },
         [&](const Transform&) {
             // Must name the same property as the tween, or the test would read a colour that
             // nobody changed.
             const Color c = glow.GetColor("_EmissionColor");
             return Vector4(c.r, c.g, c.b, c.a);
         },
         {0.5f, 0.25f, 1.0f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name, start);
        t.SetLocalRotation(Quaternion::Euler(10.0f, 20.0f, 30.0f));
        t.SetLocalScale({0.9f, 1.1f, 1.3f});
        int completed = 0;
        // OutBack runs past the end on its way, so the exact landing cannot be a by-product of a
        // curve that only creeps up to 1.
        Tween tween = c.make(t).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
        // 0.375 s of 0.5: still running, with no early completion.
        Frames(3);
        EXPECT_TRUE(tween.IsPlaying());
        EXPECT_EQ(completed, 0);
        Frames(2);  // 0.625 s of 0.5
        ExpectExactly(c.read(t), c.expected);
        // The end falls on the fourth frame; the fifth shows that completion is not reported
        // again.
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenSystemTest, ValuesInBetweenFollowEaseDelayLoopsSnappingJumpsAndFrom) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        int frames;
        Vector3 expected;
    };
    // Eight units in 1 s make one unit per frame when the ease is linear, so expected values can
    // be read off the frame count.
    const Vector3 to(8.0f, 0.0f, 0.0f);
    // Half way, in-quad gives 8 * 0.25 = 2 and out-quad 8 * 0.75 = 6. Snapping turns 10 * 0.375 =
    // 3.75 into 4. A jump's height follows 4 * h * u * (1 - u) within a hop: with h = 2, a quarter
    // of the way gives 1.5 and the middle 2, while two hops touch the ground in the middle. From()
    // without a value runs 8 to 0, so one frame leaves 7.
    const Case cases[] = {
        {"linear half way", [&](Transform& t) { return Tween::MoveLocal(t, to, 1.0f).SetEase(Ease::Linear); }, 4,
         {4.0f, 0.0f, 0.0f}},
        {"in-quad half way", [&](Transform& t) { return Tween::MoveLocal(t, to, 1.0f).SetEase(Ease::InQuad); }, 4,
         {2.0f, 0.0f, 0.0f}},
        {"default ease is out-quad", [&](Transform& t) { return Tween::MoveLocal(t, to, 1.0f); }, 4,
         {6.0f, 0.0f, 0.0f}},
        {"still in the delay",
         [&](Transform& t) { return Tween::MoveLocal(t, to, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f); }, 4,
         {0.0f, 0.0f, 0.0f}},
        {"a quarter past the delay",
         [&](Transform& t) { return Tween::MoveLocal(t, to, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f); }, 6,
         {2.0f, 0.0f, 0.0f}},
        {"yoyo on its way back",
         [&](Transform& t) {
             // Ten frames are 1.25 cycles: 8 reached, then a quarter of the way back, 8 - 2 = 6.
             return Tween::MoveLocal(t, to, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
         },
         10, {6.0f, 0.0f, 0.0f}},
        {"restart in its second cycle",
         [&](Transform& t) {
             // A quarter into the second cycle, which began at 0 again: 2.
             return Tween::MoveLocal(t, to, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
         },
         10, {2.0f, 0.0f, 0.0f}},
        {"incremental in its second cycle",
         [&](Transform& t) {
             // Each cycle starts where the one before ended, so 1.5 cycles give 8 + 4 = 12.
             return Tween::MoveLocal(t, to, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
         },
         12, {12.0f, 0.0f, 0.0f}},
        {"snapped to whole numbers",
         [&](Transform& t) { return Tween::MoveLocal(t, {10.0f, 0.0f, 0.0f}, 1.0f, true).SetEase(Ease::Linear); }, 3,
         {4.0f, 0.0f, 0.0f}},
        {"top of a single jump",
         [&](Transform& t) { return Tween::Jump(t, to, 2.0f, 1, 1.0f).SetEase(Ease::Linear); }, 4,
         {4.0f, 2.0f, 0.0f}},
        {"first quarter of a single jump",
         [&](Transform& t) { return Tween::Jump(t, to, 2.0f, 1, 1.0f).SetEase(Ease::Linear); }, 2,
         {2.0f, 1.5f, 0.0f}},
        {"between the two hops of a double jump",
         [&](Transform& t) { return Tween::Jump(t, to, 2.0f, 2, 1.0f).SetEase(Ease::Linear); }, 4,
         {4.0f, 0.0f, 0.0f}},
        {"from the given end back to the current value",
         [&](Transform& t) { return Tween::MoveLocal(t, to, 1.0f).SetEase(Ease::Linear).From(); }, 1,
         {7.0f, 0.0f, 0.0f}},
        {"from a given start",
         [&](Transform& t) {
             // The start is replaced and the end stays: half way from 4 to 8 is 6.
             return Tween::MoveLocal(t, to, 1.0f).SetEase(Ease::Linear).From(Vector3(4.0f, 0.0f, 0.0f));
         },
         4, {6.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name);
        // The handle is dropped; the tween runs without it. Looping tweens of earlier cases run on
        // during later ones, each on an object of its own.
        c.make(t);
        Frames(c.frames);
        ExpectNear(t.localPosition(), c.expected);
    }
}

TEST_F(TweenSystemTest, FromPutsTheStartValueInPlaceAtOnce) {
    Transform& t = Make("Panel", {1.0f, 0.0f, 0.0f});
    // No frame runs before the check below, so the value must have been written by the call chain
    // itself, even with a delay set.
    Tween::MoveLocal(t, {5.0f, 0.0f, 0.0f}, 1.0f).From().SetDelay(1.0f);
    EXPECT_EQ(t.localPosition().x, 5.0f);
    Transform& u = Make("Other", {1.0f, 0.0f, 0.0f});
    // From writes the start at once, so in this chain the relative flag is already set when it
    // does.
    Tween::MoveLocalX(u, 2.0f, 1.0f).SetRelative().From();  // from 1 + 2 back to 1
    EXPECT_EQ(u.localPosition().x, 3.0f);
    Frames(8);  // the delay holds the start
    EXPECT_EQ(t.localPosition().x, 5.0f);
    EXPECT_EQ(u.localPosition().x, 1.0f);
    // Another full second, the whole length of the delayed tween.
    Frames(8);
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(TweenSystemTest, LoopsEndWhereTheirTypeSaysAndCountTheirCycles) {
    struct Case {
        int loops;
        LoopType type;
        float end;
        int completeFrame;  // 1-based
    };
    // A cycle of 0.5 s takes four frames, so three cycles complete on frame 12. An even number of
    // yoyo cycles ends at the start and an odd one at the end; incremental cycles add up, 3 * 10 =
    // 30. Zero loops play like one.
    const Case cases[] = {
        {1, LoopType::Restart, 10.0f, 4},     {2, LoopType::Yoyo, 0.0f, 8},
        {3, LoopType::Yoyo, 10.0f, 12},       {3, LoopType::Restart, 10.0f, 12},
        {3, LoopType::Incremental, 30.0f, 12}, {0, LoopType::Yoyo, 10.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops of type " << static_cast<int>(c.type));
        Transform& t = Make("Looper");
        int steps = 0;
        int completedAt = 0;
        int frame = 0;
        Tween::MoveLocalX(t, 10.0f, 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { completedAt = frame; });
        // Counts in the variable that OnComplete captured by reference, which is how the callback
        // knows the frame it runs in.
        for (frame = 1; frame <= 20; ++frame) Frames(1);
        EXPECT_EQ(t.localPosition().x, c.end);
        // The last cycle counts as a step too, and zero loops still make one.
        EXPECT_EQ(steps, c.loops == 0 ? 1 : c.loops);
        EXPECT_EQ(completedAt, c.completeFrame);
    }
}

TEST_F(TweenSystemTest, EndlessLoopsNeverCompleteButCountEveryCycle) {
    Transform& t = Make("Spinner");
    int steps = 0;
    bool completed = false;
    Tween tween = Tween::RotateLocal(t, {0.0f, 360.0f, 0.0f}, 0.5f, RotateMode::FastBeyond360)
                      .SetRelative()
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Incremental)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { completed = true; });
    // 3.125 s over 0.5 s is 6.25 cycles: six finished, and a quarter of 360 degrees leaves 90.
    Frames(25);  // 3.125 s
    EXPECT_EQ(steps, 6);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);
    tween.Complete();  // an endless tween ends its current cycle
    EXPECT_TRUE(completed);
    // The end of the cycle is a whole number of turns, which is the same as no rotation.
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::identity()), 0.0f, 1e-2f);
}

TEST_F(TweenSystemTest, RelativeEndsAreAddedToTheStart) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        std::function<void(const Transform&)> check;
    };
    // Starts come from the loop below: position (1, 1, 1) and a turn of 30 degrees. So the move
    // ends at (2, 3, 4), the turn at 30 + 90 = 120 degrees, and two incremental cycles of 2 take y
    // from 1 to 5.
    const Case cases[] = {
        {"move", [](Transform& t) { return Tween::MoveLocal(t, {1.0f, 2.0f, 3.0f}, 0.5f).SetRelative(); },
         [](const Transform& t) { ExpectExactly(Pack(t.localPosition()), {2.0f, 3.0f, 4.0f, 0.0f}); }},
        {"scale", [](Transform& t) { return Tween::Scale(t, {0.5f, 0.5f, 0.5f}, 0.5f).SetRelative(); },
         [](const Transform& t) { ExpectExactly(Pack(t.localScale()), {1.5f, 1.5f, 1.5f, 0.0f}); }},
        {"turn", [](Transform& t) { return Tween::RotateLocal(t, {0.0f, 90.0f, 0.0f}, 0.5f).SetRelative(); },
         [](const Transform& t) { EXPECT_EQ(t.localRotation(), Quaternion::Euler(0.0f, 120.0f, 0.0f)); }},
        {"incremental axis",
         [](Transform& t) { return Tween::MoveLocalY(t, 2.0f, 0.25f).SetRelative().SetLoops(2, LoopType::Incremental); },
         [](const Transform& t) { EXPECT_EQ(t.localPosition().y, 5.0f); }},
        {"pulse there and back",
         [](Transform& t) {
             // A cycle of 0.1 s is shorter than a frame of 0.125 s, so the first frame ends inside
             // the second cycle and must carry the remainder over. The scale still has to come
             // back to exactly 1.
             return Tween::Scale(t, {0.3f, 0.3f, 0.3f}, 0.1f)
                 .SetRelative()
                 .SetLoops(2, LoopType::Yoyo)
                 .SetEase(Ease::OutBounce);
         },
         [](const Transform& t) { ExpectExactly(Pack(t.localScale()), {1.0f, 1.0f, 1.0f, 0.0f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name, {1.0f, 1.0f, 1.0f});
        t.SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
        c.make(t);
        // 0.75 s, longer than the longest case, which takes 0.5 s.
        Frames(6);
        c.check(t);
    }
}

TEST_F(TweenSystemTest, TheStartIsReadWhenTheDelayRunsOut) {
    Transform& t = Make("Late");
    int completed = 0;
    Tween::MoveLocalX(t, 10.0f, 0.25f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completed; });
    Frames(2);
    t.SetLocalPosition({6.0f, 0.0f, 0.0f});  // moved by someone else during the delay
    Frames(2);                                 // the delay ends exactly here
    EXPECT_EQ(t.localPosition().x, 6.0f);
    // Half way from 6 to 10. A start read when the tween was made would give 5 here.
    Frames(1);
    EXPECT_EQ(t.localPosition().x, 8.0f);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(t.localPosition().x, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenSystemTest, CallbacksRunAfterAllValuesInTheOrderTheTweensFinished) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& c = Make("C");
    Transform& e = Make("E");
    Tween::MoveLocalX(a, 1.0f, 0.3f).OnComplete(Note("A"));
    // B ends earliest inside the third frame; its callback sees the others already at their ends.
    Tween::MoveLocalX(b, 1.0f, 0.26f).OnComplete([&] {
        log.push_back("B");
        EXPECT_EQ(a.localPosition().x, 1.0f);
        EXPECT_EQ(c.localPosition().x, 1.0f);
    });
    Tween::MoveLocalX(c, 1.0f, 0.3f).OnComplete(Note("C"));  // ties with A: made later, runs later
    // Two cycles of 0.15 s end at 0.3 s, level with A and C. Made last, it reports last, and its
    // final step comes before its completion.
    Tween::MoveLocalX(e, 1.0f, 0.15f)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete(Note("E step"))
        .OnComplete(Note("E"));
    // 0.25 s in, only the first cycle of E, at 0.15 s, has ended.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"E step"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"E step", "B", "A", "C", "E step", "E"}));
}

TEST_F(TweenSystemTest, CallbacksMayKillRestartAndMakeTweensMidFrame) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& c = Make("C");
    Transform& n = Make("N");
    Tween tb = Tween::MoveLocalX(b, 1.0f, 0.3f).OnComplete(Note("B complete")).OnKill(Note("B killed"));
    Tween tc = Tween::MoveLocalX(c, 1.0f, 1.0f).SetEase(Ease::Linear).OnKill(Note("C killed"));
    Tween made;
    // Ends at 0.27 s, before B at 0.3 s but within the same third frame, so B's completion is
    // still waiting when this callback kills it.
    Tween::MoveLocalX(a, 1.0f, 0.27f).OnComplete([&] {
        log.push_back("A complete");
        tb.Kill();  // its completion is due later in this same frame
        tc.Kill();
        made = Tween::MoveLocalX(n, 5.0f, 0.25f).SetEase(Ease::Linear);
    });
    Frames(3);
    // "B complete" must be missing: a kill drops a completion that is due but has not run yet,
    // while OnKill still runs.
    EXPECT_EQ(log, (std::vector<std::string>{"A complete", "B killed", "C killed"}));
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FALSE(tc.IsActive());
    EXPECT_EQ(c.localPosition().x, 0.375f);  // where its last frame left it
    EXPECT_EQ(n.localPosition().x, 0.0f);    // a tween made during the step starts next frame
    EXPECT_TRUE(made.IsPlaying());
    // 0.25 s, the full length of the new tween, counted from the frame after it was made.
    Frames(2);
    EXPECT_EQ(n.localPosition().x, 5.0f);

    // A setter that kills everything, itself included, and a callback that
    // keeps restarting its own tween.
    float value = 0.0f;
    Tween::To([&] { return value; },
              [&](float v) {
                  value = v;
                  // Called while the system is stepping its tweens, so the one being written and
                  // the one still to come both vanish in the middle of the pass.
                  Tween::KillAll();
              },
              1.0f, 1.0f);
    Tween::MoveLocalX(a, 2.0f, 1.0f);
    Frames(2);
    EXPECT_EQ(tweens.activeCount(), 0);
    int rounds = 0;
    // Declared ahead of the assignment so that the callback can capture the variable and find the
    // finished handle in it later.
    Tween again;
    again = Tween::MoveLocalX(b, 3.0f, 0.125f).OnComplete([&] {
        // The first two completions restart the tween, which has to win over auto-kill; the third
        // leaves it to end.
        if (++rounds < 3) again.Restart();
    });
    Frames(6);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(again.IsActive());
    EXPECT_EQ(b.localPosition().x, 3.0f);
}

TEST_F(TweenSystemTest, KillByTargetIdOrAllKillsOnlyTheirTweens) {
    Transform& p = Make("P");
    Transform& q = Make("Q");
    auto* holder = p.gameObject().AddComponent<Holder>();
    int kills = 0;
    int completes = 0;
    // Takes the tween by value, but that is a handle: the callbacks land on the same tween the
    // caller keeps.
    const auto counted = [&](Tween tween) {
        tween.OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
        return tween;
    };
    Tween p1 = counted(Tween::MoveLocal(p, {1.0f, 1.0f, 1.0f}, 1.0f));
    Tween p2 = counted(Tween::Scale(p, 2.0f, 1.0f));
    // The lambdas hide the holder from the tween, so SetTarget states which object it belongs to.
    Tween fade = counted(Tween::To([holder] { return holder->value; }, [holder](float v) { holder->value = v; }, 1.0f,
                                   1.0f)
                             .SetTarget(*holder)
                             .SetId("fade"));
    Tween q1 = counted(Tween::MoveLocalX(q, 4.0f, 1.0f));
    // Ids can be numbers as well as strings.
    counted(Tween::MoveLocalY(q, 4.0f, 1.0f).SetId(7));
    Frames(1);

    EXPECT_EQ(Tween::KillById("fade"), 1);
    EXPECT_FALSE(fade.IsActive());
    // Only the two tweens on the transform are left to count, since the fade was killed by its id
    // above.
    EXPECT_EQ(Tween::KillByTarget(p), 2);
    EXPECT_FALSE(p1.IsActive());
    EXPECT_FALSE(p2.IsActive());
    EXPECT_EQ(Tween::KillById(7), 1);
    EXPECT_TRUE(q1.IsPlaying());
    // One by string id, two by target and one by number. A plain kill runs OnKill but not
    // OnComplete.
    EXPECT_EQ(kills, 4);
    EXPECT_EQ(completes, 0);

    // With true, the one tween left jumps to its end and completes before it goes, so both
    // counters rise by one.
    EXPECT_EQ(Tween::KillAll(true), 1);
    EXPECT_EQ(q.localPosition().x, 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 5);
    EXPECT_EQ(tweens.activeCount(), 0);

    Tween::To([holder] { return holder->value; }, [holder](float v) { holder->value = v; }, 1.0f, 1.0f)
        .SetTarget(*holder);
    EXPECT_EQ(Tween::KillByTarget(p.gameObject()), 1);  // a component's tween goes with its object
}

TEST_F(TweenSystemTest, ADestroyedTargetEndsItsTweensSilently) {
    Transform& p = Make("P");
    Transform& q = Make("Q");
    auto* holder = q.gameObject().AddComponent<Holder>();
    // Shared by completion and kill callbacks: staying at 0 shows that neither kind ran.
    int callbacks = 0;
    Tween move = Tween::MoveLocal(p, {1.0f, 1.0f, 1.0f}, 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] {
        ++callbacks;
    });
    Tween fade = Tween::To([holder] { return holder->value; }, [holder](float v) { holder->value = v; }, 1.0f, 1.0f)
                     .SetTarget(*holder)
                     .OnKill([&] { ++callbacks; });
    Frames(1);
    // Two ways to lose a target: the whole object goes, or just the component while its object
    // stays.
    Object::Destroy(&p.gameObject());
    Object::Destroy(holder);
    Frames(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(callbacks, 0);
    move.Restart();  // a dead handle does nothing
    move.Complete();
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenSystemTest, UnloadingASceneEndsTheTweensMadeForIt) {
    // Makes sure a scene is active before the tweens are made; the loose one has no target and can
    // only be tied to the scene.
    Scene& level = running.EnsureActiveScene();
    float value = 0.0f;
    int calls = 0;
    Tween loose = Tween::To([&] { return value; },
                            [&](float v) {
                                value = v;
                                ++calls;
                            },
                            1.0f, 1.0f);
    Tween move = Tween::MoveLocalX(Make("InLevel"), 1.0f, 1.0f);
    Frames(1);
    // Taken just before the scene closes, so any later call of the setter shows up as a
    // difference.
    const int callsBefore = calls;
    running.CloseScene(level);
    Frames(2);
    EXPECT_FALSE(loose.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(calls, callsBefore);
}

TEST_F(TweenSystemTest, TimeScaleZeroFreezesScaledTweensOnly) {
    Transform& scaled = Make("Scaled");
    Transform& unscaled = Make("Unscaled");
    Tween::MoveLocalX(scaled, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tween::MoveLocalX(unscaled, 1.0f, 0.5f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Time::SetTimeScale(0.0f);
    // 0.75 s of real time is enough for the 0.5 s tween that ignores the time scale.
    Frames(6);
    EXPECT_EQ(scaled.localPosition().x, 0.0f);
    EXPECT_EQ(unscaled.localPosition().x, 1.0f);
    Time::SetTimeScale(1.0f);
    Frames(2);
    // Two frames of 0.125 s are half of 0.5 s. The frozen frames are not made up for afterwards.
    EXPECT_EQ(scaled.localPosition().x, 0.5f);
}

TEST_F(TweenSystemTest, PausePlayRewindRestartCompleteAndKill) {
    Transform& t = Make("Knob");
    int completes = 0;
    int kills = 0;
    // Linear over 1 s to 8, so one frame moves it by one unit.
    Tween tween = Tween::MoveLocalX(t, 8.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
    Frames(2);
    EXPECT_EQ(t.localPosition().x, 2.0f);
    tween.Pause();
    Frames(2);
    EXPECT_EQ(t.localPosition().x, 2.0f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Frames(2);
    EXPECT_EQ(t.localPosition().x, 4.0f);
    // Goes back to the start at once and stays there; it takes Restart, not another frame, to get
    // it moving.
    tween.Rewind();
    EXPECT_EQ(t.localPosition().x, 0.0f);
    Frames(2);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    tween.Restart();
    Frames(2);
    EXPECT_EQ(t.localPosition().x, 2.0f);
    // Needs no frame: the value, the completion callback and the auto-kill have all happened when
    // the call returns.
    tween.Complete();
    EXPECT_EQ(t.localPosition().x, 8.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);  // auto-killed
    EXPECT_FALSE(tween.IsActive());

    // Without auto-kill the handle outlives completion, so the tween can be restarted. It starts
    // from 8, where the last one ended.
    Tween kept = Tween::MoveLocalX(t, 0.0f, 0.25f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Frames(3);
    EXPECT_TRUE(kept.IsComplete());
    EXPECT_FALSE(kept.IsPlaying());
    EXPECT_EQ(completes, 2);
    kept.Restart();
    // The restart writes back the start it recorded the first time, although the transform stands
    // at 0 by now.
    EXPECT_EQ(t.localPosition().x, 8.0f);
    Frames(3);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    EXPECT_EQ(completes, 3);
    kept.Kill(true);  // already complete: no second OnComplete
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(kept.IsActive());

    // Killed before its first frame, yet the end value is still applied.
    Tween ended = Tween::MoveLocalX(t, 5.0f, 1.0f);
    ended.Kill(true);
    EXPECT_EQ(t.localPosition().x, 5.0f);
}

TEST_F(TweenSystemTest, AnOldHandleNeverReachesTheTweenThatReusedItsRecord) {
    Transform& p = Make("P");
    Transform& q = Make("Q");
    Tween old = Tween::MoveLocalX(p, 1.0f, 0.125f);
    // The first frame finishes the tween, so its record is free before the next tween is made.
    Frames(2);
    Tween fresh = Tween::MoveLocalX(q, 1.0f, 0.5f).SetEase(Ease::Linear);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    // Neither call may touch the new tween; it is still playing below and stands exactly half way
    // after 0.25 s of 0.5.
    old.Pause();
    old.Kill();
    Frames(2);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(q.localPosition().x, 0.5f);
    // A handle that never had a tween accepts chained calls and ignores them.
    Tween empty;
    empty.SetEase(Ease::InBack).Play();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenSystemTest, LookAtWithAnAxisConstraintOnlyTurnsAboutThatAxis) {
    Transform& free = Make("Free");
    Transform& yaw = Make("Yaw");
    // Seen from the origin, the point lies to the right and 45 degrees up, so a free turn and a
    // turn about Y must differ.
    const Vector3 point(5.0f, 5.0f, 0.0f);
    Tween::LookAt(free, point, 0.25f);
    Tween::LookAt(yaw, point, 0.25f, AxisConstraint::Y);
    Frames(3);
    ExpectNear(free.forward(), point.normalized());
    // The height of the point is ignored, which leaves straight right.
    ExpectNear(yaw.forward(), Vector3::right());
}

// Not a fixture test: it needs a bare Engine, without the EngineHost that the fixture gets its
// tween system from.
TEST(TweenWithoutSystemTest, NoTweenIsMadeAndOneErrorLineSaysWhy) {
    Engine running;
    LogCapture capture;
    Transform& t = GameObject::Create("Lonely")->transform();
    // The handle comes back empty, and chaining SetEase onto it must not log a second error.
    Tween tween = Tween::MoveLocalX(t, 1.0f, 0.1f).SetEase(Ease::Linear);
    EXPECT_FALSE(tween.IsActive());
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("Lonely"));
    // Without a system there is nothing to kill, so the count is 0.
    EXPECT_EQ(Tween::KillAll(), 0);
}

}  // namespace
}  // namespace engine
