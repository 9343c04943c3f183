// Scene objects: names, tags, layers, active flags, the transform hierarchy
// and component look-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using engine::Quaternion;
using engine::Space;
using engine::Transform;
using engine::Vector3;

// Checks scene objects from the outside: each test builds a small tree, changes it through the
// objects or their transforms, and compares what look-ups and world values then answer. Trees come
// about in two ways. GameObject::Create makes objects that are live in the active scene at once,
// while Open takes a function that builds unborn roots and loads them as a scene, so a tree can
// hold inactive parts from the start. The fixture owns the engine and is made anew for each test,
// so objects carry over only between the passes of a loop inside one test.
class SceneObjectTest : public EngineTest {};

// Create is called without opening a scene first: the objects land in the engine's active scene,
// and the static look-ups find them there.
TEST_F(SceneObjectTest, NameTagAndLayerAreFoundInTheOpenScenes) {
    GameObject* croc = GameObject::Create("Crocodile");
    croc->SetTag("Player");
    croc->SetLayer(engine::Layers::NameToLayer("UI"));
    GameObject::Create("Gunner")->SetTag("Enemy");

    EXPECT_EQ(croc->scene(), engine.activeScene());
    EXPECT_TRUE(croc->CompareTag("Player"));
    EXPECT_EQ(croc->layer(), 5);
    // A layer is stored as an index and tested as a bit: UI is index 5, so its mask is 1 << 5 =
    // 32. The index passed where a mask is wanted would select layers 0 and 2 instead, since 5 is
    // binary 101.
    EXPECT_EQ(engine::Layers::Mask(croc->layer()), 1u << 5);
    EXPECT_EQ(GameObject::Find("Crocodile"), croc);
    EXPECT_EQ(GameObject::FindWithTag("Player"), croc);
    EXPECT_EQ(GameObject::FindWithTag("Enemy")->name(), "Gunner");
    EXPECT_EQ(GameObject::Find("Nobody"), nullptr);
    croc->SetName("Croc");
    // A new name counts for look-ups at once; no frame has to pass.
    EXPECT_EQ(GameObject::Find("Croc"), croc);
}

// activeSelf is the object's own flag and survives whatever happens above it; activeInHierarchy
// combines that flag with those of the parents. Both are checked side by side, so a change that
// writes a parent's state into a child's own flag fails here.
TEST_F(SceneObjectTest, ActiveInHierarchyNeedsEveryParentActive) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &middle->transform());

    struct Case {
        bool root, middle, leaf;
        bool middleInHierarchy, leafInHierarchy;
    };
    // Rows read: the flags set on root, middle and leaf, then the expected answers for middle and
    // leaf. In the third row only middle is off, so leaf is inactive in the hierarchy though its
    // own flag is true. The fourth row shows the other direction: switching leaf off leaves middle
    // active.
    const Case cases[] = {
        {true, true, true, true, true},
        {false, true, true, false, false},
        {true, false, true, false, false},
        {true, true, false, true, false},
        {true, false, false, false, false},
    };
    // Each pass sets all three flags, so no row depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "root " << c.root << " middle " << c.middle << " leaf " << c.leaf);
        root->SetActive(c.root);
        middle->SetActive(c.middle);
        leaf->SetActive(c.leaf);
        EXPECT_EQ(root->activeSelf(), c.root);
        EXPECT_EQ(middle->activeSelf(), c.middle);
        EXPECT_EQ(leaf->activeSelf(), c.leaf);
        EXPECT_EQ(root->activeInHierarchy(), c.root);
        EXPECT_EQ(middle->activeInHierarchy(), c.middleInHierarchy);
        EXPECT_EQ(leaf->activeInHierarchy(), c.leafInHierarchy);
        // Find sees active objects only, by name and by path.
        EXPECT_EQ(GameObject::Find("Leaf") != nullptr, c.leafInHierarchy);
        EXPECT_EQ(GameObject::Find("Root/Middle/Leaf") != nullptr, c.leafInHierarchy);
    }
}

// --- transform ----------------------------------------------------------------

TEST_F(SceneObjectTest, WorldValuesComposeTheParentChain) {
    // The parent ends up at (1, 2, 3), turned by yaw 90 and scaled by 2. The child's offset (1, 0,
    // 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and then moved to (1, 2, 1). The order of
    // these steps matters: moving before turning would give (3, 2, -3).
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    Transform& p = parent->transform();
    Transform& c = child->transform();
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({1, 0, 0});
    c.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    c.SetLocalScale({1, 3, 1});

    // Yaw 90 turns +x to -z; the parent's scale doubles the offset.
    EXPECT_TRUE(Near(c.position(), {1, 2, 1}));
    EXPECT_EQ(c.rotation(), Quaternion::Euler(0, 180, 0));
    // Scales multiply axis by axis: 2 * 1, 2 * 3, 2 * 1.
    EXPECT_TRUE(Near(c.lossyScale(), {2, 6, 2}));
    EXPECT_TRUE(Near(c.localPosition(), {1, 0, 0}));

    // A change above is seen below, even after the child's world values were read.
    p.SetPosition({0, 0, 0});
    // With the parent at the origin only the scaled and turned offset is left. A world position
    // kept from the read above would still answer (1, 2, 1).
    EXPECT_TRUE(Near(c.position(), {0, 0, -2}));
    p.SetLocalRotation(Quaternion::identity());
    EXPECT_TRUE(Near(c.position(), {2, 0, 0}));

    // Setting a world value solves for the local one.
    c.SetPosition({4, 4, 4});
    // The parent is at the origin, unturned, with scale 2, so world 4 becomes local 4 / 2 = 2 on
    // each axis.
    EXPECT_TRUE(Near(c.localPosition(), {2, 2, 2}));
    c.SetRotation(Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(c.localRotation(), Quaternion::Euler(0, 45, 0));
    p.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Turning the parent to yaw 90 took the child along to 135, so its world rotation has to be
    // set again. Under a parent at 90 the local yaw that gives 45 is 45 - 90 = -45.
    c.SetRotation(Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(c.localRotation(), Quaternion::Euler(0, -45, 0));
    EXPECT_EQ(c.rotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(SceneObjectTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
    // Each pass makes its own Holder and Item under the same names, so the test keeps pointers and
    // does not look the objects up by name.
    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world position stays" : "local values stay");
        GameObject* holder = GameObject::Create("Holder");
        holder->transform().SetLocalPosition({10, 0, 0});
        holder->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
        holder->transform().SetLocalScale({2, 2, 2});
        GameObject* item = GameObject::Create("Item");
        item->transform().SetLocalPosition({1, 2, 3});
        item->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));

        item->transform().SetParent(&holder->transform(), worldPositionStays);
        ASSERT_EQ(item->transform().parent(), &holder->transform());
        EXPECT_EQ(item->parent(), holder);
        EXPECT_EQ(holder->transform().GetChild(0), &item->transform());
        // The world values survive the move, so the local ones are solved anew: the offset from
        // the holder is (-9, 2, 3), turned back by yaw 90 it is (-3, 2, -9), and halved it is
        // (-1.5, 1, -4.5). The local scale has to become 0.5 for the world scale to stay 1.
        if (worldPositionStays) {
            EXPECT_TRUE(Near(item->transform().position(), {1, 2, 3}));
            EXPECT_EQ(item->transform().rotation(), Quaternion::Euler(0, 30, 0));
            EXPECT_TRUE(Near(item->transform().lossyScale(), {1, 1, 1}));
            EXPECT_FALSE(Near(item->transform().localPosition(), {1, 2, 3}));
        } else {
            // The local values are kept and now read against the holder: the yaw is 90 + 30 = 120,
            // and the point (1, 2, 3) is doubled to (2, 4, 6), turned to (6, 4, -2) and moved to
            // (16, 4, -2).
            EXPECT_TRUE(Near(item->transform().localPosition(), {1, 2, 3}));
            EXPECT_EQ(item->transform().rotation(), Quaternion::Euler(0, 120, 0));
            EXPECT_TRUE(Near(item->transform().position(), holder->transform().TransformPoint({1, 2, 3})));
        }

        // Back to a root: the world placement stays by default.
        Vector3 before = item->transform().position();
        item->transform().SetParent(nullptr);
        EXPECT_EQ(item->parent(), nullptr);
        EXPECT_TRUE(Near(item->transform().position(), before));
        // The link has two sides: the holder must drop the item from its children as well as the
        // item its parent.
        EXPECT_EQ(holder->transform().childCount(), 0);
    }
}

// An accepted loop would cut both objects off from any root, and a walk up the parents would not
// end. The refused call leaves both links as they were and logs one error.
TEST_F(SceneObjectTest, SetParentRefusesToMakeALoop) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    engine::LogCapture log;
    root->transform().SetParent(&child->transform());
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(child->parent(), root);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("under its own descendant"));
}

// Holds walks up from the node and down through the subtree by turns; each
// case ends on one side of that race.
TEST_F(SceneObjectTest, HoldsIsTrueExactlyForItselfAndWhatHangsBelowIt) {
    GameObject* root = GameObject::Create("Root");
    std::vector<GameObject*> spine{root};
    // The argument is worked out before push_back adds the new object, so each one hangs under the
    // previous end. spine[1] is named S0, and spine[60], the last of 61 objects, is S59.
    for (int i = 0; i < 60; ++i) spine.push_back(GameObject::Create("S" + std::to_string(i), &spine.back()->transform()));
    GameObject* branch = GameObject::Create("Branch", &spine[2]->transform());
    GameObject* leaf = GameObject::Create("Leaf", &branch->transform());
    GameObject* stranger = GameObject::Create("Stranger");
    struct Case {
        const char* label;
        const GameObject* holder;
        const GameObject* node;
        bool holds;
    };
    // The tree is shaped so that either walk can be the short one. From leaf up to spine[1] is
    // three steps, while spine[1] has 61 objects below it; from spine.back() up to the root is
    // sixty steps, while Branch has a single object below it. Walking in one direction alone would
    // give the same answers, but at the cost of the long side.
    const Case cases[] = {
        {"itself", spine[5], spine[5], true},
        {"its child", spine[5], spine[6], true},
        {"the end of a long spine below", root, spine.back(), true},
        {"a branch below, past a long spine", spine[1], leaf, true},
        {"a small subtree does not hold a deep bone", branch, spine.back(), false},
        {"nor its own parent", branch, spine[2], false},
        {"a deep bone does not hold the root", spine.back(), root, false},
        {"an object of another tree", root, stranger, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.holder->transform().Holds(c.node->transform()), c.holds) << c.label;

    // A loop through a long spine is refused as a short one is.
    engine::LogCapture log;
    spine[1]->transform().SetParent(&spine.back()->transform());
    EXPECT_EQ(spine[1]->parent(), root);
    EXPECT_TRUE(log.Contains("under its own descendant"));
    // Branch holds only Leaf, so the end of the spine is not below it and no loop arises.
    branch->transform().SetParent(&spine.back()->transform());
    EXPECT_EQ(branch->parent(), spine.back()) << "a subtree may hang under a deep bone of its own tree";
}

// A tree built unborn whose world values were read before it was hung under
// a parent must follow the parent.
TEST_F(SceneObjectTest, AnUnbornChildFollowsTheParentItJoins) {
    auto parent = Unborn("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    auto child = Unborn("Child");
    child->transform().SetLocalPosition({1, 0, 0});
    UnbornChild(*child, "Grandchild").transform().SetLocalPosition({0, 1, 0});
    // This read makes the grandchild work out its world position while Child is still a root: (1,
    // 0, 0) + (0, 1, 0). After the join the same question must include the parent's (10, 0, 0) and
    // give (11, 1, 0), so earlier answers may not linger further down the tree.
    EXPECT_TRUE(Near(child->transform().Find("Grandchild")->position(), {1, 1, 0}));

    // AddChild takes over the ownership, so from here on the object is reached through the
    // returned reference and no longer through child.
    GameObject& joined = parent->AddChild(std::move(child));
    EXPECT_TRUE(Near(joined.transform().position(), {11, 0, 0}));
    EXPECT_TRUE(Near(joined.transform().Find("Grandchild")->position(), {11, 1, 0}));
}

TEST_F(SceneObjectTest, AxesFollowTheWorldRotation) {
    struct Case {
        Vector3 euler;
        Vector3 forward, right, up;
    };
    // These rows pin down the signs: a positive yaw swings forward to +x, a positive pitch tips
    // forward down, and a positive roll lifts right to +y.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    };
    GameObject* parent = GameObject::Create("Parent");
    GameObject* object = GameObject::Create("Object", &parent->transform());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        // Half the turn above, half on the object: the axes use the world rotation.
        Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(c.euler), 0.5f);
        // For yaw 90 the parent takes 45, and SetRotation leaves the other 45 as the object's
        // local rotation. Axes built from the local rotation alone would turn only half way.
        parent->transform().SetLocalRotation(half);
        object->transform().SetRotation(Quaternion::Euler(c.euler));
        EXPECT_TRUE(Near(object->transform().forward(), c.forward));
        EXPECT_TRUE(Near(object->transform().right(), c.right));
        EXPECT_TRUE(Near(object->transform().up(), c.up));
    }
}

TEST_F(SceneObjectTest, LookAtTurnsForwardTowardsThePoint) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalPosition({0, 0, 5});
    GameObject* eye = GameObject::Create("Eye", &parent->transform());
    GameObject* target = GameObject::Create("Target");
    // Eye sits at its parent's origin, (0, 0, 5) in the world. The last point, for example, lies
    // at (-3, -4, 0) from it, which normalizes to (-0.6, -0.8, 0). No point is straight above or
    // below the eye: there up().y would be 0 and the last check could not hold.
    const Vector3 points[] = {{10, 0, 5}, {0, 0, -5}, {0, 5, 10}, {-3, -4, 5}};
    for (const Vector3& point : points) {
        SCOPED_TRACE(testing::Message() << "point " << point.x << " " << point.y << " " << point.z);
        target->transform().SetPosition(point);
        eye->transform().LookAt(target->transform());
        Vector3 expected = (point - eye->transform().position()).normalized();
        EXPECT_TRUE(Near(eye->transform().forward(), expected));
        // The world up stays up: no roll.
        EXPECT_NEAR(eye->transform().right().y, 0.0f, 1e-5f);
        EXPECT_GT(eye->transform().up().y, 0.0f);
    }
}

TEST_F(SceneObjectTest, RotateTurnsAboutLocalOrWorldAxes) {
    struct Case {
        const char* what;
        std::function<void(Transform&)> turn;
        Vector3 forward;
    };
    // Starting from yaw 90 (forward = +x): pitching about the object's own x
    // axis tips forward down; about the world x axis it leaves +x alone.
    const Case cases[] = {
        {"euler self", [](Transform& t) { t.Rotate(Vector3{90, 0, 0}); }, {0, -1, 0}},
        {"euler world", [](Transform& t) { t.Rotate(Vector3{90, 0, 0}, Space::World); }, {1, 0, 0}},
        {"axis self", [](Transform& t) { t.Rotate(Vector3::right(), 90, Space::Self); }, {0, -1, 0}},
        {"axis world", [](Transform& t) { t.Rotate(Vector3::right(), 90, Space::World); }, {1, 0, 0}},
        {"axis world, up", [](Transform& t) { t.Rotate(Vector3::up(), 90, Space::World); }, {0, 0, -1}},
    };
    // The parent's yaw keeps local and world rotation apart: the object's local yaw is 45 when its
    // world yaw is 90. A turn about world x that was applied in the parent's space would move
    // forward away from +x.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 45, 0));
    GameObject* object = GameObject::Create("Object", &parent->transform());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set afresh for each case, so the turns do not add up.
        object->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        c.turn(object->transform());
        EXPECT_TRUE(Near(object->transform().forward(), c.forward));
    }
}

TEST_F(SceneObjectTest, FindWalksAPathOfNames) {
    Open([] {
        Roots roots;
        roots.push_back(Unborn("Canvas"));
        GameObject& home = UnbornChild(*roots.back(), "Home");
        UnbornChild(home, "Title");
        UnbornChild(home, "LevelButton");
        UnbornChild(*roots.back(), "Shop", false);
        roots.push_back(Unborn("Canvas2"));
        return roots;
    });
    GameObject& canvas = At("Canvas");
    // A transform's path starts below the object, so Canvas is not named in it; Path() and the
    // static Find start at the root and do name it.
    Transform* button = canvas.transform().Find("Home/LevelButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject().Path(), "Canvas/Home/LevelButton");
    EXPECT_EQ(&button->root(), &canvas.transform());
    EXPECT_TRUE(button->IsChildOf(canvas.transform()));
    EXPECT_EQ(button->GetSiblingIndex(), 1);
    EXPECT_EQ(canvas.transform().Find("Home/Missing"), nullptr);
    EXPECT_EQ(canvas.transform().Find("LevelButton"), nullptr);  // not a direct child
    // Home and Shop: an inactive child counts, grandchildren do not.
    EXPECT_EQ(canvas.transform().childCount(), 2);
    EXPECT_EQ(GameObject::Find("Canvas/Home/LevelButton"), &button->gameObject());
    // The scene finds inactive objects too; the global look-up does not.
    ASSERT_NE(canvas.transform().Find("Shop"), nullptr);
    EXPECT_EQ(engine.activeScene()->Find("Canvas/Shop"), &canvas.transform().Find("Shop")->gameObject());
    EXPECT_EQ(GameObject::Find("Canvas/Shop"), nullptr);
}

TEST_F(SceneObjectTest, ComponentsAreFoundByTypeOnTheObjectItsChildrenAndItsParents) {
    Open([] {
        Roots roots;
        roots.push_back(Unborn("Root"));
        // The reference stays good if roots grows: the vector moves the owning pointers, not the
        // objects.
        GameObject& root = *roots.back();
        root.AddComponent<Settings>();
        GameObject& hidden = UnbornChild(root, "Hidden", false);
        hidden.AddComponent<Marker>()->id = 1;
        GameObject& shown = UnbornChild(root, "Shown");
        GameObject& leaf = UnbornChild(shown, "Leaf");
        leaf.AddComponent<Marker>()->id = 2;
        leaf.AddComponent<Marker>()->id = 3;
        AddProbe(leaf);
        return roots;
    });
    GameObject& root = At("Root");
    GameObject& leaf = At("Root/Shown/Leaf");

    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_NE(root.GetComponent<Settings>(), nullptr);
    // With several components of one type, the first one added is the answer.
    EXPECT_EQ(leaf.GetComponent<Marker>()->id, 2);
    std::vector<Marker*> own;
    leaf.GetComponents(own);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1]->id, 3);
    // By base type too.
    EXPECT_NE(leaf.GetComponent<engine::Component>(), nullptr);
    // A component can be asked as well as its object: the probe's look-up finds the first marker
    // of Leaf.
    EXPECT_EQ(leaf.GetComponent<Probe>()->GetComponent<Marker>(), own[0]);

    // Depth first: the inactive child only when asked.
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->id, 1);
    std::vector<Marker*> active, all;
    root.GetComponentsInChildren(active);
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(active.size(), 2u);
    EXPECT_EQ(all.size(), 3u);
    // The start of the search is no exception: Hidden is itself inactive, so even its own marker
    // is left out without the flag.
    EXPECT_EQ(At("Root/Hidden").GetComponentInChildren<Marker>(), nullptr);

    // Up the parents, this object first.
    EXPECT_EQ(leaf.GetComponentInParent<Settings>(), root.GetComponent<Settings>());
    EXPECT_EQ(leaf.GetComponentInParent<Marker>()->id, 2);
    // The search goes up only, so the markers below Root do not count.
    EXPECT_EQ(root.GetComponentInParent<Marker>(), nullptr);
}

}  // namespace
}  // namespace coretest
