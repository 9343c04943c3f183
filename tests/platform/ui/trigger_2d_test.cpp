#include "platform/core/quaternion.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/rigidbody_2d.h"
#include "tests/platform/ui/ui_harness.h"

namespace uitest {
namespace {

using namespace engine;

/// Logs "<object> enter|exit <other object>" for every 2D trigger hook.
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<std::string>& log) : log(&log) {}
    void OnTriggerEnter2D(Collider2D& other) override { log->push_back(name() + " enter " + other.name()); }
    void OnTriggerExit2D(Collider2D& other) override { log->push_back(name() + " exit " + other.name()); }

private:
    std::vector<std::string>* log;
};

class Trigger2DTest : public UITest {
protected:
    // The bonus strip: a needle turning about its foot below three bars with
    // gaps between them, and a decoy bar overlapping the middle one above
    // the needle's reach.
    void SetUp() override {
        GameObject* canvas = AddCanvas("Canvas");
        needle = AddPanel(*canvas, "Needle", {0, -300}, {20, 600});
        needle->SetPivot({0.5f, 0});
        needle->transform().SetLocalRotation(Quaternion::Euler(0, 0, 45));  // left of all bars
        needle->gameObject().AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        needle->gameObject().AddComponent<Rigidbody2D>();
        needle->gameObject().AddComponent<TriggerLog>(log);
        AddBar(*canvas, "Two", {-300, 250}, {200, 200});
        AddBar(*canvas, "Tree", {0, 250}, {200, 200});
        AddBar(*canvas, "Four", {300, 250}, {200, 200});
        AddBar(*canvas, "Decoy", {0, 380}, {200, 100});
        Step();
    }
    RectTransform* AddBar(GameObject& canvas, const std::string& name, Vector2 at, Vector2 size) {
        RectTransform* bar = AddPanel(canvas, name, at, size);
        bar->gameObject().AddComponent<BoxCollider2D>();
        bar->gameObject().AddComponent<TriggerLog>(log);
        return bar;
    }
    /// Turns the needle to each angle in turn, one frame per angle.
    void Sweep(float from, float to, float step) {
        for (float angle = from; step > 0 ? angle <= to : angle >= to; angle += step) {
            needle->transform().SetLocalRotation(Quaternion::Euler(0, 0, angle));
            Step();
        }
    }

    RectTransform* needle = nullptr;
    std::vector<std::string> log;
};

TEST_F(Trigger2DTest, TheNeedleEntersAndLeavesEachBarInTurnAndBothSidesHearIt) {
    Sweep(45, -45, -1);
    const std::vector<std::string> expected = {
        "Needle enter Two",  "Two enter Needle",  "Needle exit Two",  "Two exit Needle",
        "Needle enter Tree", "Tree enter Needle", "Needle exit Tree", "Tree exit Needle",
        "Needle enter Four", "Four enter Needle", "Needle exit Four", "Four exit Needle",
    };
    EXPECT_EQ(log, expected);  // bars that overlap each other without a body never meet
}

TEST_F(Trigger2DTest, AColliderSwitchedOffOrDestroyedLeavesAtOnce) {
    Sweep(0, 0, 1);
    ASSERT_EQ(log, (std::vector<std::string>{"Needle enter Tree", "Tree enter Needle"}));
    log.clear();

    // Stopping the needle switches its collider off: both sides hear the exit.
    BoxCollider2D* collider = needle->GetComponent<BoxCollider2D>();
    collider->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Needle exit Tree", "Tree exit Needle"}));
    Step(3);
    EXPECT_EQ(log.size(), 2u);

    collider->SetEnabled(true);
    Step();
    EXPECT_EQ(log.back(), "Tree enter Needle");
    log.clear();

    // A destroyed bar tells only the survivor, at the end of the frame.
    Object::Destroy(GameObject::Find("Canvas/Tree"));
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"Needle exit Tree"});
    EXPECT_EQ(host.ui().triggers().pairCount(), 0u);
}

}  // namespace
}  // namespace uitest
