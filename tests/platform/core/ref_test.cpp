// Weak references and destruction: Destroy flags at once and destroys at the
// end of the frame; refs to what went compare unset.
#include <gtest/gtest.h>

#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using engine::Object;
using engine::Ref;
using Strings = std::vector<std::string>;

// The scene is a Parent with a Child, plus a Bystander that must outlive them. Each has a Probe,
// so the order and the extent of a destruction can be read from the event log. SetUp runs frame 0,
// and the tests begin with an empty log.
class DestroyTest : public EngineTest {
protected:
    void SetUp() override {
        Open([] {
            Roots roots;
            roots.push_back(Unborn("Parent"));
            AddProbe(*roots.back());
            GameObject& child = UnbornChild(*roots.back(), "Child");
            AddProbe(child);
            child.AddComponent<Marker>();
            roots.push_back(Unborn("Bystander"));
            AddProbe(*roots.back());
            return roots;
        });
        Step();
        Events().clear();
    }
};

TEST_F(DestroyTest, DestroyFlagsAtOnceAndTheTreeGoesAtTheEndOfTheFrame) {
    GameObject& parent = At("Parent");
    GameObject& child = At("Parent/Child");
    Ref<GameObject> parentRef(parent), childRef(child), again(parent);
    Ref<Probe> probeRef(child.GetComponent<Probe>());
    // A ref to a derived type converts to a ref to its base and follows the same object.
    Ref<engine::Component> asComponent = probeRef;
    Ref<Marker> markerRef(child.GetComponent<Marker>());
    EXPECT_TRUE(parentRef == again);
    EXPECT_TRUE(asComponent == child.GetComponent<Probe>());

    Object::Destroy(&parent);
    Object::Destroy(&parent);  // twice is harmless
    EXPECT_TRUE(parent.IsDestroyPending());
    EXPECT_TRUE(child.IsDestroyPending());
    EXPECT_FALSE(At("Bystander").IsDestroyPending());
    // Flagged objects still exist, so every ref stays set until the frame ends.
    EXPECT_TRUE(parentRef && childRef && probeRef && asComponent && markerRef);
    EXPECT_TRUE(Events().empty());

    // The tree goes during this step. From here on only the refs may be asked about it, since
    // parent and child now name destroyed objects.
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(parentRef.Get(), nullptr);
    // A ref whose object is gone equals one that was never set.
    EXPECT_TRUE(parentRef == Ref<GameObject>());
    EXPECT_TRUE(parentRef == again);  // both unset
    // The parent gets OnDestroy before its child.
    EXPECT_EQ(Who("OnDestroy"), (Strings{"Parent", "Child"}));
    ASSERT_EQ(engine.activeScene()->roots().size(), 1u);
    EXPECT_EQ(engine.activeScene()->roots()[0]->name(), "Bystander");
    // Null is accepted and ignored.
    Object::Destroy(nullptr);
}

TEST_F(DestroyTest, ADestroyedObjectStillGetsTheRestOfThatFramesHooks) {
    bool pendingSeenInUpdate = false;
    Ref<GameObject> seenInLateUpdate;
    Probe& probe = *At("Parent").GetComponent<Probe>();
    probe.onFixedUpdate = [&](Probe& self) {
        // The frame has two physics steps, so this asks for the destruction twice; the second
        // request changes nothing.
        if (engine::Time::frameCount() == 2) Object::Destroy(&self.gameObject());
    };
    probe.onUpdate = [&](Probe& self) { pendingSeenInUpdate = self.gameObject().IsDestroyPending(); };
    // The ref is taken while the object is already flagged, and it must still go unset with it.
    probe.onLateUpdate = [&](Probe& self) { seenInLateUpdate = &self.gameObject(); };
    Step();  // frame 1
    Events().clear();
    Step();  // frame 2: destroyed in its first physics step
    // Parent and Child take part in the second physics step too, although they were flagged in the
    // first.
    EXPECT_EQ(Who("FixedUpdate"), (Strings{"Parent", "Child", "Bystander", "Parent", "Child", "Bystander"}));
    EXPECT_EQ(Who("Update"), (Strings{"Parent", "Child", "Bystander"}));
    EXPECT_EQ(Who("LateUpdate"), (Strings{"Parent", "Child", "Bystander"}));
    EXPECT_TRUE(pendingSeenInUpdate);
    // Bystander's LateUpdate is the last one of the frame, so OnDisable comes only after all the
    // hooks have run.
    EXPECT_LT(IndexOf("LateUpdate Bystander"), IndexOf("OnDisable Parent"));
    EXPECT_FALSE(seenInLateUpdate);

    Events().clear();
    Step();
    EXPECT_EQ(Who("Update"), (Strings{"Bystander"}));
}

TEST_F(DestroyTest, DestroyWithADelayWaitsScaledSeconds) {
    struct Case {
        float timeScale;
        int framesAlive;  // frames that end with the object still there
    };
    // Frames start at t = 1/30, 2/30, ... after the setup frame; 0.5 s later is 15 frames
    // at full speed and 30 at half speed.
    const Case cases[] = {{1.0f, 14}, {0.5f, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        GameObject* doomed = GameObject::Create("Doomed");
        // A negative start value makes the time check below fail if OnDestroy is never called.
        float destroyedAt = -1.0f;
        AddProbe(*doomed).onDestroy = [&](Probe&) { destroyedAt = engine::Time::time(); };
        Ref<GameObject> ref(doomed);
        // The second case runs later in the same scene, so the delay is measured from the time of
        // asking and not from zero.
        float askedAt = engine::Time::time();
        Object::Destroy(doomed, 0.5f);
        int frames = 0;
        // The limit of 100 turns an object that is never destroyed into a failure instead of an
        // endless loop.
        while (ref && frames < 100) {
            Step();
            ++frames;
        }
        // The extra frame is the one in which the object goes: at full speed 15 steps of 1/30 s
        // reach 0.5 s, so 14 frames end with it alive.
        EXPECT_EQ(frames, c.framesAlive + 1);
        EXPECT_NEAR(destroyedAt - askedAt, 0.5f, 1e-4f);
    }
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObjectAndTheOtherComponents) {
    GameObject& child = At("Parent/Child");
    Probe* first = child.GetComponent<Probe>();
    // The label replaces the object's name in the log, which tells apart two probes on one object.
    first->label = "First";
    Probe& second = AddProbe(child, "Second");
    Ref<Probe> firstRef(first);
    Ref<Marker> markerRef(child.GetComponent<Marker>());
    // Lets the second probe wake and start before anything is destroyed.
    Step();
    Events().clear();

    Object::Destroy(first);
    EXPECT_TRUE(first->IsDestroyPending());
    EXPECT_FALSE(child.IsDestroyPending());
    Step();
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(markerRef);
    EXPECT_EQ(child.GetComponent<Probe>(), &second);
    // The Marker and the second probe are left.
    EXPECT_EQ(child.components().size(), 2u);
    // Hooks run in the order the components joined, not by object: Second was added last and comes
    // after Bystander. First still gets its LateUpdate in the frame that destroys it.
    EXPECT_EQ(Who("LateUpdate"), (Strings{"Parent", "First", "Bystander", "Second"}));
    EXPECT_EQ(Who("OnDisable"), (Strings{"First"}));
    EXPECT_EQ(Who("OnDestroy"), (Strings{"First"}));

    Events().clear();
    Step();
    EXPECT_EQ(Who("Update"), (Strings{"Parent", "Bystander", "Second"}));
}

// Data assets live for the whole run: a ref to one goes unset only when the
// engine that loaded it ends.
TEST(AssetRefTest, ARefToAnAssetLastsAsLongAsTheEngine) {
    // Declared outside the block so that the refs outlive the engine and can be checked after it
    // ends.
    Ref<SharedData> ref;
    Ref<Object> asObject;
    {
        engine::Engine running(engine::EngineConfig{SNAPJAW_FIXTURES});
        // Add takes ownership of the asset; made is only a borrowed pointer, valid while the
        // engine runs.
        auto* made = static_cast<SharedData*>(running.assets().Add("core/data/made.json", std::make_unique<SharedData>()));
        ref = made;
        asObject = made;
        // An asset is added under its file name but loaded without the extension.
        EXPECT_EQ(engine::Resources::Load<SharedData>("core/data/made"), made);
        // Destroying an asset has no effect: the ref is still set after a full frame.
        Object::Destroy(made);
        running.Frame(1.0 / 30.0);
        EXPECT_TRUE(ref);
        EXPECT_EQ(ref->path(), "core/data/made.json");
    }
    EXPECT_FALSE(ref);
    EXPECT_FALSE(asObject);
}

}  // namespace
}  // namespace coretest
