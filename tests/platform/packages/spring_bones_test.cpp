#include "platform/packages/spring_bones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::SpringBone;
using engine::SpringBoneChain;
using engine::Vector3;

// Stand-ins for the game's marker components: a component base plus the
// engine-side interface, as the game's own markers are built.
class Freeze : public engine::Component, public engine::SpringBoneFreezeMarker {
public:
    bool freezeRotationAndPosition = false;
    bool clampRotation = false;
    bool FreezesRotationAndPosition() const override { return freezeRotationAndPosition; }
    bool ClampsRotation() const override { return clampRotation; }
};
class Exclude : public engine::Component, public engine::SpringBoneExcludeMarker {};
class Tail : public engine::Component, public engine::SpringBoneTailMarker {};

constexpr double kFrame = 1.0 / 30.0;
const Vector3 kBack(0.0f, 0.0f, -1.0f);

class SpringBonesTest : public ::testing::Test {
protected:
    SpringBonesTest() {
        body = GameObject::Create("Crocodile");
        root = GameObject::Create("Root", &body->transform());
    }

    /// A bone `offset` from its parent, rest rotation identity.
    GameObject* Bone(const std::string& name, GameObject* parent, const Vector3& offset = kBack) {
        GameObject* bone = GameObject::Create(name, &parent->transform());
        bone->transform().SetLocalPosition(offset);
        return bone;
    }
    /// `count` bones in a line behind the root, named prefix0, prefix1, ...
    std::vector<GameObject*> Line(int count, GameObject* from, const std::string& prefix = "B") {
        std::vector<GameObject*> bones;
        for (int i = 0; i < count; ++i) {
            from = Bone(prefix + std::to_string(i), from);
            bones.push_back(from);
        }
        return bones;
    }
    /// The component on the body, simulating below the root; it scans on its first frame.
    SpringBoneChain& Springs() {
        springs = body->AddComponent<SpringBoneChain>();
        springs->chainRoots = {root};
        Step();
        return *springs;
    }
    void Step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Frame(seconds);
    }
    const std::vector<SpringBone>& Records() const { return springs->chains().at(0).bones; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SpringBone& record : Records()) names.push_back(record.bone ? record.bone->name() : "(gone)");
        return names;
    }
    const SpringBone& RecordOf(const GameObject* bone) const {
        for (const SpringBone& record : Records())
            if (record.bone.Get() == bone) return record;
        ADD_FAILURE() << "no record of " << bone->name();
        return Records().front();
    }
    /// Largest turn of any bone away from its authored (identity) local rotation, degrees.
    static float LargestBend(const std::vector<GameObject*>& bones) {
        float largest = 0.0f;
        for (GameObject* bone : bones)
            largest = std::max(largest, Quaternion::Angle(bone->transform().localRotation(), Quaternion::identity()));
        return largest;
    }
    /// Swerves the body sideways: x goes from 0 to `amount` and back over `frames`.
    void Swerve(float amount, int frames) {
        for (int i = 1; i <= frames; ++i) {
            const float x = amount * std::sin(3.14159265f * static_cast<float>(i) / static_cast<float>(frames));
            Vector3 at = body->transform().position();
            at.x = x;
            body->transform().SetPosition(at);
            Step();
        }
    }

    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
    GameObject* body = nullptr;
    GameObject* root = nullptr;
    SpringBoneChain* springs = nullptr;
};

// The chain a segment insertion builds: head bones, then a fresh mid segment
// hung in front of the tail, which is re-parented onto it.
TEST_F(SpringBonesTest, RescanKeepsTheTailRecordsAndAddsNewMidBonesBreadthFirst) {
    GameObject* head0 = Bone("H0", root);
    GameObject* head1 = Bone("H1", head0);
    std::vector<GameObject*> tail = Line(3, head1, "T");
    tail[0]->AddComponent<Tail>();
    Springs();
    EXPECT_EQ(Names(), (std::vector<std::string>{"H0", "H1", "T0", "T1", "T2"}));
    Swerve(1.0f, 4);  // the tail is in motion now
    std::vector<SpringBone> before;
    for (GameObject* bone : tail) before.push_back(RecordOf(bone));
    ASSERT_GT(before[2].velocity.magnitude(), 0.1f);

    GameObject* mid0 = Bone("M0", head1);
    GameObject* fin = Bone("Fin", head1, {1, 0, 0});  // a side branch of the same depth
    GameObject* mid1 = Bone("M1", mid0);
    tail[0]->transform().SetParent(&mid1->transform(), false);
    springs->RescanBoneChainsWithoutBoneDataReset();

    EXPECT_EQ(Names(), (std::vector<std::string>{"H0", "H1", "M0", "Fin", "M1", "T0", "T1", "T2"}));
    const auto indexOf = [&](const GameObject* bone) { return static_cast<int>(&RecordOf(bone) - &Records()[0]); };
    const GameObject* parents[] = {mid1, tail[0], tail[1]};
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const SpringBone& now = RecordOf(tail[i]);
        EXPECT_EQ(now.id, before[i].id) << tail[i]->name() << " keeps its record";
        EXPECT_EQ(now.velocity, before[i].velocity) << tail[i]->name() << " keeps its motion";
        EXPECT_EQ(now.parent, indexOf(parents[i])) << tail[i]->name() << " has its new parent";
        EXPECT_EQ(now.position, tail[i]->transform().position()) << tail[i]->name() << " starts where it hangs";
        EXPECT_TRUE(now.tail);
    }
    for (const GameObject* bone : {mid0, fin, mid1}) {
        for (const SpringBone& old : before) EXPECT_NE(RecordOf(bone).id, old.id) << bone->name();
        EXPECT_FALSE(RecordOf(bone).tail) << bone->name();
        EXPECT_EQ(RecordOf(bone).velocity, Vector3::zero()) << bone->name();
    }
    EXPECT_EQ(RecordOf(mid0).parent, indexOf(head1));
    EXPECT_EQ(RecordOf(mid1).parent, indexOf(mid0));

    // A full rescan rebuilds everything, the tail included.
    springs->RescanBones();
    for (std::size_t i = 0; i < tail.size(); ++i) EXPECT_NE(RecordOf(tail[i]).id, before[i].id);
}

TEST_F(SpringBonesTest, RescansLeaveOutExcludedSubtreesAndCopyTheFreezeFlags) {
    struct Case {
        const char* name;
        const char* parent;
        bool exclude;
        bool hasFlags;
        bool freeze;
        bool clamp;
    };
    const Case bones[] = {
        {"Neck", "", false, true, true, false},    {"Jaw", "Neck", true, false, false, false},
        {"Tooth", "Jaw", false, true, false, true}, {"Spine", "Neck", false, true, false, true},
        {"Leg", "Spine", true, false, false, false}, {"Foot", "Leg", false, false, false, false},
        {"Hip", "Spine", false, true, true, true},  {"Tip", "Hip", false, false, false, false},
    };
    std::map<std::string, GameObject*> made{{"", root}};
    for (const Case& c : bones) {
        GameObject* parent = made.at(c.parent);
        GameObject* bone = made[c.name] = Bone(c.name, parent);
        if (c.exclude) bone->AddComponent<Exclude>();
        if (c.hasFlags) {
            auto* flags = bone->AddComponent<Freeze>();
            flags->freezeRotationAndPosition = c.freeze;
            flags->clampRotation = c.clamp;
        }
    }
    Springs();
    const std::vector<std::string> kept = {"Neck", "Spine", "Hip", "Tip"};
    EXPECT_EQ(Names(), kept) << "Jaw and Leg go with what hangs below them";
    for (const Case& c : bones) {
        for (const SpringBone& record : Records()) {
            if (record.bone->name() != c.name) continue;
            EXPECT_EQ(record.freeze, c.freeze) << c.name;
            EXPECT_EQ(record.clamp, c.clamp) << c.name;
        }
    }
    // The flags are read again by each rescan.
    auto* flags = made.at("Tip")->AddComponent<Freeze>();
    flags->clampRotation = true;
    springs->RescanBoneChainsWithoutBoneDataReset();
    EXPECT_TRUE(Records().back().clamp);
    EXPECT_FALSE(Records().back().freeze);
}

TEST_F(SpringBonesTest, RemoveBonesAfterTransformBoneDropsTheLaterRecordsOnly) {
    std::vector<GameObject*> bones = Line(5, root);
    GameObject* stranger = GameObject::Create("Stranger");
    struct Case {
        const char* label;
        const GameObject* bone;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"a middle bone", bones[2], {"B0", "B1", "B2"}},
        {"the first bone", bones[0], {"B0"}},
        {"the last bone", bones[4], {"B0", "B1", "B2", "B3", "B4"}},
        {"a bone of no chain", stranger, {"B0", "B1", "B2", "B3", "B4"}},
        {"the root, which is no record", root, {"B0", "B1", "B2", "B3", "B4"}},
        {"no bone", nullptr, {"B0", "B1", "B2", "B3", "B4"}},
    };
    Springs();
    for (const Case& c : cases) {
        springs->RescanBones();
        std::vector<std::uint64_t> ids;
        for (const SpringBone& record : Records()) ids.push_back(record.id);
        springs->RemoveBonesAfterTransformBone(c.bone);
        EXPECT_EQ(Names(), c.left) << c.label;
        for (std::size_t i = 0; i < Records().size(); ++i) EXPECT_EQ(Records()[i].id, ids[i]) << c.label;
        Step();  // a shortened list still simulates
    }
}

// Switched off or with its object deactivated, the component leaves the bones
// as they are; on again, it carries on from there without a jump although the
// body went on moving meanwhile.
TEST_F(SpringBonesTest, OffOrDeactivatedMeansNoMotionAndOnAgainNoJump) {
    struct Case {
        const char* label;
        std::function<void(SpringBoneChain&, bool)> turn;
    };
    const Case cases[] = {
        {"enabled flag", [](SpringBoneChain& s, bool on) { s.SetEnabled(on); }},
        {"object active flag", [](SpringBoneChain& s, bool on) { s.gameObject().SetActive(on); }},
    };
    std::vector<GameObject*> bones = Line(4, root);
    Springs();
    const auto runWhileOff = [&](const Case& c) {
        c.turn(*springs, false);
        for (int i = 0; i < 20; ++i) {
            body->transform().SetPosition(body->transform().position() + Vector3(1.0f, 0.0f, 0.2f));
            Step();
        }
        c.turn(*springs, true);
    };
    for (const Case& c : cases) {
        body->transform().SetPosition(Vector3::zero());
        springs->RestartFromCurrentPose();
        Swerve(1.0f, 6);
        ASSERT_GT(LargestBend(bones), 1.0f) << c.label;
        std::vector<Quaternion> held;
        for (GameObject* bone : bones) held.push_back(bone->transform().localRotation());
        c.turn(*springs, false);
        // Calls while off are safe.
        springs->RescanBoneChainsWithoutBoneDataReset();
        springs->RestartFromCurrentPose();
        c.turn(*springs, true);
        runWhileOff(c);
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const Quaternion& now = bones[i]->transform().localRotation();
            EXPECT_TRUE(now.x == held[i].x && now.y == held[i].y && now.z == held[i].z && now.w == held[i].w)
                << c.label << ": " << bones[i]->name() << " moved";
        }
        Step(150);
        EXPECT_LT(LargestBend(bones), 0.1f) << c.label << ": settles back to rest";

        // At rest when switched off, at rest when back, wherever the body went.
        runWhileOff(c);
        std::vector<Vector3> placed;
        for (GameObject* bone : bones) placed.push_back(bone->transform().position());
        Step();
        for (std::size_t i = 0; i < bones.size(); ++i)
            EXPECT_LT(Vector3::Distance(bones[i]->transform().position(), placed[i]), 1e-3f)
                << c.label << ": " << bones[i]->name() << " jumped";
    }
}

// A quick sideways swerve: the bones trail behind the root, swing past and
// come back to rest, the same way at 30 and at 60 frames a second.
TEST_F(SpringBonesTest, ASwungChainLagsAndSettlesBackToRest) {
    std::vector<GameObject*> bones = Line(4, root);
    Springs();
    struct Run {
        double frame;
        float tipXAtPeak;
        float largestBend;
    };
    std::vector<Run> runs;
    for (double frame : {1.0 / 30.0, 1.0 / 60.0}) {
        body->transform().SetPosition(Vector3::zero());
        springs->RestartFromCurrentPose();
        Step(1, frame);
        const int frames = static_cast<int>(std::lround(0.1 / frame));
        Run run{frame, 0.0f, 0.0f};
        for (int i = 1; i <= frames; ++i) {  // 1 unit to the right in 0.1 s, then held
            body->transform().SetPosition({static_cast<float>(i) / static_cast<float>(frames), 0.0f, 0.0f});
            Step(1, frame);
        }
        run.tipXAtPeak = bones.back()->transform().position().x;
        EXPECT_LT(run.tipXAtPeak, 0.9f) << "the tip lags, frame " << frame;
        float furthest = run.tipXAtPeak;
        for (int i = 0; i < static_cast<int>(std::lround(4.0 / frame)); ++i) {
            Step(1, frame);
            furthest = std::max(furthest, bones.back()->transform().position().x);
            run.largestBend = std::max(run.largestBend, LargestBend(bones));
        }
        EXPECT_GT(furthest, 1.0f) << "the tip springs past the rest line, frame " << frame;
        EXPECT_LT(LargestBend(bones), 0.1f) << "settled, frame " << frame;
        for (std::size_t i = 0; i < bones.size(); ++i)
            EXPECT_LT(Vector3::Distance(bones[i]->transform().position(), {1.0f, 0.0f, -1.0f - static_cast<float>(i)}),
                      1e-2f);
        runs.push_back(run);
    }
    EXPECT_NEAR(runs[0].tipXAtPeak, runs[1].tipXAtPeak, 0.05f) << "the frame rate hardly matters";
    EXPECT_NEAR(runs[0].largestBend, runs[1].largestBend, 2.0f);
}

TEST_F(SpringBonesTest, RestartFromCurrentPoseZeroesTheMotionAndKeepsTheRest) {
    std::vector<GameObject*> bones = Line(4, root);
    Springs();
    Swerve(1.0f, 6);
    const float bent = LargestBend(bones);
    ASSERT_GT(bent, 1.0f);
    springs->RestartFromCurrentPose();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        EXPECT_EQ(Records()[i].velocity, Vector3::zero());
        EXPECT_EQ(Records()[i].position, bones[i]->transform().position());
    }
    EXPECT_FLOAT_EQ(LargestBend(bones), bent) << "the pose itself does not change";
    Step(150);
    EXPECT_LT(LargestBend(bones), 0.1f) << "back to the authored rest, not to the bent pose";
}

// Rescans, restarts and removals in mid-swing read the bones' current local
// rotations, which this component wrote: none of them may become the rest.
TEST_F(SpringBonesTest, ChangesInMidSwingSettleToTheAuthoredRest) {
    std::vector<GameObject*> bones = Line(6, root);
    bones[3]->AddComponent<Tail>();
    Springs();
    const std::function<void()> changes[] = {
        [&] { springs->RescanBones(); },
        [&] { springs->RescanBoneChainsWithoutBoneDataReset(); },
        [&] {
            springs->RemoveBonesAfterTransformBone(bones[1]);
            springs->RescanBoneChainsWithoutBoneDataReset();
        },
    };
    int index = 0;
    for (const auto& change : changes) {
        Swerve(1.5f, 6);
        ASSERT_GT(LargestBend(bones), 1.0f);
        change();
        Step(150);
        EXPECT_LT(LargestBend(bones), 0.1f) << "change " << index;
        ++index;
    }
}

TEST_F(SpringBonesTest, FrozenBonesFollowTheirAnimationAndClampedOnesSwingOnlySideways) {
    GameObject* neck = Bone("Neck", root);
    GameObject* head = Bone("Head", neck);
    std::vector<GameObject*> body = Line(3, head);
    for (GameObject* bone : {neck, head}) bone->AddComponent<Freeze>()->freezeRotationAndPosition = true;
    for (GameObject* bone : body) bone->AddComponent<Freeze>()->clampRotation = true;
    // A free bone whose only child is frozen has nothing to swing towards.
    GameObject* jaw = Bone("Jaw", head, {0.0f, -0.5f, 0.5f});
    Bone("Tooth", jaw, {0.0f, 0.0f, 0.5f})->AddComponent<Freeze>()->freezeRotationAndPosition = true;
    auto& springs = Springs();
    springs.gravity = {0.0f, -30.0f, 0.0f};
    for (int i = 0; i < 60; ++i) {
        // The animation nods the neck and turns the head each frame.
        const float t = static_cast<float>(i) * 0.1f;
        const Quaternion nod = Quaternion::Euler(10.0f * std::sin(t), 0.0f, 0.0f);
        const Quaternion turn = Quaternion::Euler(0.0f, 20.0f * std::sin(t), 0.0f);
        neck->transform().SetLocalRotation(nod);
        head->transform().SetLocalRotation(turn);
        const Quaternion nodSet = neck->transform().localRotation();
        const Quaternion turnSet = head->transform().localRotation();
        this->body->transform().SetPosition({3.0f * std::sin(t), 3.0f * std::cos(t), 0.0f});
        Step();
        EXPECT_TRUE(neck->transform().localRotation() == nodSet && head->transform().localRotation() == turnSet);
        EXPECT_LT(Quaternion::Angle(jaw->transform().localRotation(), Quaternion::identity()), 0.01f);
        EXPECT_EQ(head->transform().position(), this->body->transform().position() + kBack + nodSet * kBack);
        for (std::size_t b = 0; b + 1 < body.size(); ++b) {
            // Clamped: the swing off the rest pose keeps the rise of the bone, whatever gravity and the bouncing do.
            const Vector3 along = body[b + 1]->transform().position() - body[b]->transform().position();
            EXPECT_NEAR(along.y, (RecordOf(body[b]).restWorldRotation * kBack).y, 1e-4f) << body[b]->name();
        }
    }
    EXPECT_GT(LargestBend(body), 2.0f) << "the clamped bones still swing sideways";

    // Without the clamp, gravity bends the body down.
    springs.RescanBones();
    for (GameObject* bone : body) bone->GetComponent<Freeze>()->clampRotation = false;
    springs.RescanBones();
    Step(60);
    EXPECT_LT(body.back()->transform().position().y, this->body->transform().position().y - 0.1f);
}

// Each particle springs to its own rest place, so a chain of any length trails
// a sideways jump of its root by about the same amount at its tip.
TEST_F(SpringBonesTest, SwingsDoNotAddUpAlongTheChain) {
    struct Run {
        int bones;
        float tipSwing;  // largest sideways distance of the tip from its rest line
    };
    std::vector<Run> runs;
    for (int count : {4, 24, 60}) {
        GameObject* chainRoot = Bone("Root" + std::to_string(count), body, Vector3::zero());
        std::vector<GameObject*> bones;
        GameObject* from = chainRoot;
        for (int i = 0; i < count; ++i) bones.push_back(from = Bone("B" + std::to_string(i), from, {0.0f, 0.0f, -0.8f}));
        if (!springs) Springs();
        springs->chainRoots = {chainRoot};
        body->transform().SetPosition(Vector3::zero());
        springs->RescanBones();
        Step();
        Run run{count, 0.0f};
        for (int i = 1; i <= 60; ++i) {  // a unit to the right over three frames, then held
            body->transform().SetPosition({std::min(1.0f, static_cast<float>(i) / 3.0f), 0.0f, 0.0f});
            Step();
            run.tipSwing = std::max(run.tipSwing, std::fabs(bones.back()->transform().position().x - body->transform().position().x));
        }
        runs.push_back(run);
        chainRoot->transform().SetParent(nullptr);
        engine::Object::Destroy(chainRoot);
        Step();
    }
    EXPECT_GT(runs[0].tipSwing, 0.05f) << "the short chain swings";
    for (const Run& run : runs)
        EXPECT_LT(run.tipSwing, 1.25f * runs[0].tipSwing) << run.bones << " bones swing about as far as 4";
}

TEST_F(SpringBonesTest, MaxSwingKeepsEveryBoneNearItsRestPlace) {
    std::vector<GameObject*> bones = Line(8, root);
    Springs().maxSwing = 10.0f;
    const float reach = 2.0f * std::sin(5.0f * 3.14159265f / 180.0f);  // bone length 1
    for (int i = 1; i <= 30; ++i) {
        // Two units sideways in one frame, then back, and again.
        body->transform().SetPosition({i % 10 < 5 ? 2.0f : 0.0f, 0.0f, 0.3f * static_cast<float>(i)});
        Step();
        const Vector3 at = body->transform().position();
        for (std::size_t b = 0; b < bones.size(); ++b)
            ASSERT_LT(Vector3::Distance(bones[b]->transform().position(), at + kBack * static_cast<float>(b + 1)),
                      reach + 1e-3f)
                << bones[b]->name() << " in frame " << i;
    }
}

// A change below one bone, as a segment's insertion or removal before the
// tail makes it: rescanning below that bone gives the full rescan's list and
// keeps the records before it, motion and all.
TEST_F(SpringBonesTest, RescanBelowABoneListsWhatTheFullRescanListsAndKeepsTheRecordsBeforeIt) {
    struct Case {
        const char* label;
        bool sideBranch;  // a bone beside the chain at the head's depth
        bool join;        // insert a bone before the tail, else take one out
        bool kept;        // the records up to the bone survive
    };
    const Case cases[] = {
        {"a bone joined before the tail", false, true, true},
        {"a bone taken from before the tail", false, false, true},
        {"with a side branch the full rescan runs", true, true, false},
    };
    Springs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* chainRoot = Bone(std::string("Root") + c.label, body, Vector3::zero());
        GameObject* head0 = Bone("H0", chainRoot);
        GameObject* head1 = Bone("H1", head0);
        if (c.sideBranch) Bone("Fin", head0, {1, 0, 0});
        GameObject* mid = c.join ? nullptr : Bone("M", head1);
        std::vector<GameObject*> tail = Line(2, c.join ? head1 : mid, "T");
        tail[0]->AddComponent<Tail>();
        springs->chainRoots = {chainRoot};
        springs->RescanBones();
        Swerve(1.0f, 4);  // in motion
        const SpringBone head1Before = RecordOf(head1);
        const std::uint64_t tailId = RecordOf(tail[1]).id;

        if (c.join) {
            mid = Bone("M", head1);
            tail[0]->transform().SetParent(&mid->transform(), false);
        } else {
            springs->RemoveBonesAfterTransformBone(head1);
            tail[0]->transform().SetParent(&head1->transform(), false);
            mid->transform().SetParent(nullptr);
            engine::Object::Destroy(mid);
        }
        springs->RescanBoneChainsBelow(head1);
        const std::vector<std::string> names = Names();
        std::vector<int> parents;
        std::vector<bool> tails;
        for (const SpringBone& record : Records()) {
            parents.push_back(record.parent);
            tails.push_back(record.tail);
        }
        EXPECT_EQ(RecordOf(head1).id == head1Before.id, c.kept);
        if (c.kept) {
            EXPECT_EQ(RecordOf(head1).velocity, head1Before.velocity) << "keeps its motion";
        }
        if (c.join) {
            EXPECT_EQ(RecordOf(tail[1]).id, tailId) << "the tail keeps its records";
        }

        springs->RescanBoneChainsWithoutBoneDataReset();
        EXPECT_EQ(names, Names());
        for (std::size_t i = 0; i < Records().size(); ++i) {
            EXPECT_EQ(parents[i], Records()[i].parent) << Names()[i];
            EXPECT_EQ(tails[i], Records()[i].tail) << Names()[i];
        }
        Step();  // the list simulates
        chainRoot->transform().SetParent(nullptr);
        engine::Object::Destroy(chainRoot);
        Step();
    }
}

TEST_F(SpringBonesTest, ASixtyBoneChainStaysFiniteAndSettles) {
    std::vector<GameObject*> bones;
    GameObject* from = root;
    for (int i = 0; i < 60; ++i) bones.push_back(from = Bone("B" + std::to_string(i), from, {0.0f, 0.0f, -0.5f}));
    Springs();
    const auto finite = [&] {
        for (GameObject* bone : bones) {
            const Vector3 p = bone->transform().position();
            const Quaternion q = bone->transform().localRotation();
            if (!std::isfinite(p.x + p.y + p.z + q.x + q.y + q.z + q.w)) return false;
        }
        return true;
    };
    // Runs forward at 10 units a second while swerving for 5 s.
    float largest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        const float t = static_cast<float>(i) * static_cast<float>(kFrame);
        body->transform().SetPosition({std::sin(4.0f * t), 0.0f, 10.0f * t});
        body->transform().SetLocalEulerAngles({0.0f, 10.0f * std::cos(4.0f * t), 0.0f});
        Step();
        ASSERT_TRUE(finite()) << "frame " << i;
        largest = std::max(largest, LargestBend(bones));
    }
    EXPECT_LT(largest, 45.0f) << "no bone folds over";
    // Then an even run straight on, and then a steady turn on the spot: neither bends anything.
    struct Phase {
        const char* label;
        std::function<void(float)> move;  // seconds into the phase
    };
    const Vector3 at = body->transform().position();
    const Phase phases[] = {
        {"straight on", [&](float t) {
             body->transform().SetPosition(at + Vector3(0.0f, 0.0f, 10.0f * t));
             body->transform().SetLocalEulerAngles(Vector3::zero());
         }},
        {"turning on the spot", [&](float t) { body->transform().SetLocalEulerAngles({0.0f, 90.0f * t, 0.0f}); }},
    };
    for (const Phase& phase : phases) {
        for (int i = 1; i <= 600; ++i) {
            phase.move(static_cast<float>(i * kFrame));
            Step();
        }
        ASSERT_TRUE(finite()) << phase.label;
        EXPECT_LT(LargestBend(bones), 0.5f) << phase.label;
    }
}

}  // namespace
