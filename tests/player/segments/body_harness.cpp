/*
 * Assembles a crocodile from the segment and tail prefabs and checks that its skin parts hang
 * together. Build wires the whole object while it is inactive, then activates it and runs one
 * frame; the other helpers read the members it fills, so it has to come first.
 */
#include "tests/player/segments/body_harness.h"

#include "platform/core/object_cloner.h"

namespace croctest {

engine::GameObject* BodyTest::Template(const char* path) {
    std::string error;
    engine::GameObject* found = engine.assets().LoadTemplate(path, error);
    EXPECT_NE(found, nullptr) << error;
    return found;
}

// The body gets options.mids + 2 parts, so mids = 0 still gives a head joined to a tail.
void BodyTest::Build(const Options& options) {
    crocodile = engine::GameObject::Create("Crocodile");
    crocodile->SetActive(false);  // everything wakes together once wired, as a loaded scene does
    visual = engine::GameObject::Create("Visual", &crocodile->transform());
    body = crocodile->AddComponent<SkinJointSystem::SkinJointMechanic>();
    counter = crocodile->AddComponent<PickCounter>();
    springs = crocodile->AddComponent<engine::SpringBoneChain>();
    counter->counter = options.counter;

    engine::GameObject* segment = Template("prefabs/croc_segment");
    auto place = [&](engine::GameObject& original, const std::string& name) {
        engine::GameObject* copy = engine::Instantiate(original, &crocodile->transform());
        copy->SetName(name);
        // The order of the calls is the order of the body, head first and tail last, which
        // ExpectJoined relies on when it takes part i - 1 as the one in front. The `true` includes
        // inactive objects; the crocodile is still switched off here.
        body->skinParts.push_back(copy->GetComponentInChildren<SkinSinglePart>(true));
        return copy;
    };
    engine::GameObject* head = place(*segment, "Head");
    for (int i = 1; i <= options.mids; ++i) place(*segment, "Mid" + std::to_string(i));
    place(*Template("prefabs/croc_tail"), "Tail");

    body->crocodileVisual = visual;
    body->springBones = springs;
    body->pickCounter = counter;
    body->midPartTemplate = segment;
    body->animateParts = options.animateParts;
    body->animateChain = options.animateChain;
    body->head = head;
    // A single root, the head's joint; ChainNames reads the one chain that starts there.
    springs->chainRoots = {head->transform().Find("Joint")->gameObject()};
    crocodile->SetActive(true);
    Step();
}

std::vector<std::string> BodyTest::ChainNames() const {
    std::vector<std::string> names;
    for (const engine::SpringBone& record : springs->chains().at(0).bones)
        names.push_back(record.bone ? record.bone->name() : "(gone)");
    return names;
}

void BodyTest::ExpectJoined() const {
    const auto& parts = body->skinParts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        ASSERT_TRUE(parts[i]);
        // Reached only for a live part: the assertion above leaves this function on a missing one,
        // though the calling test goes on.
        const SkinSinglePart& part = *parts[i];
        EXPECT_EQ(part.gameObject().parent(), visual) << "every mesh hangs directly under the visual";
        EXPECT_EQ(part.skinMesh->bones, part.meshBones);
        // The head has no part in front, so the joint checks start at the second part.
        if (i == 0) continue;
        const SkinSinglePart& front = *parts[i - 1];
        EXPECT_EQ(part.meshBones.front().Get(), front.TailBone()) << "joint bone = the tail bone in front";
        EXPECT_EQ(part.skinMesh->rootBone.Get(), front.TailBone());
        // The part's new head bone sits under the front part's tail bone with no offset or
        // rotation of its own, so the two coincide and the joint shows no gap.
        const engine::Transform& headBone = part.NewHeadBone()->transform();
        EXPECT_EQ(headBone.parent(), &front.TailBone()->transform());
        EXPECT_EQ(headBone.localPosition(), engine::Vector3::zero());
        EXPECT_EQ(headBone.localRotation(), engine::Quaternion::identity());
    }
}

}  // namespace croctest
