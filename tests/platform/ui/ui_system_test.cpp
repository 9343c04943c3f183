/*
 * Checks which object a pointer event reaches and what becomes of a press until its release. Most
 * tests put up controls, queue finger events, step a frame for each and then compare the clicks,
 * the logged hooks or the UI system's state. Two of them share one board, where every stacking
 * rule has its own spot and the screen points above pick those spots. The last test swaps the
 * scene during a press to show that no pointer state outlives its objects.
 */
#include "platform/ui/ui_system.h"

#include "platform/core/scene_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_harness.h"

namespace uitest {
namespace {

using namespace engine;

// Screen points of the board below (canvas centre at 540, 960).
constexpr Vector2 kOverlap{290, 1560}, kBackOnly{180, 1560}, kModal{840, 1560}, kLabel{240, 1160},
    kBlocked{840, 1160}, kThroughGhost{240, 760}, kGhostOnly{420, 760}, kLocked{840, 760}, kUnderHidden{240, 360},
    kA{740, 360}, kB{940, 360}, kDecor{540, 160}, kNothing{540, 40};

class DispatchTest : public UITest {
protected:
    // A board of controls, each in its own spot, covering the stacking rules.
    void BuildBoard() {
        // Made first, drawn on top: sorting order beats the order of enabling.
        GameObject* modal = AddCanvas("Modal", 5);
        // Shares its spot with "Under" on the other canvas, so only the order of 5 against 0
        // decides who gets the press.
        AddButton(*modal, "Modal", {300, 600}, {200, 200});

        GameObject* canvas = AddCanvas("Canvas");
        // Within a canvas the later sibling is on top, so the order of these calls matters. Back
        // spans x 140 to 340 on screen and Front 240 to 440: 290 lies in both, 180 only in Back.
        AddButton(*canvas, "Back", {-300, 600}, {200, 200});
        AddButton(*canvas, "Front", {-200, 600}, {200, 200});
        AddButton(*canvas, "Under", {300, 600}, {200, 200});

        Button* labelled = AddButton(*canvas, "Labelled", {-300, 200}, {200, 200});
        // The text covers the middle of the button and is hit first; having no handler of its own,
        // it passes the press up to its parent.
        AddPanel(labelled->gameObject(), "Label", {0, 0}, {180, 80})->gameObject().AddComponent<Text>();

        AddButton(*canvas, "Guarded", {300, 200}, {200, 200});
        // The blocker is a sibling of the button, not its child, so a press it catches has no way
        // up to "Guarded". Its group keeps the default settings, which block.
        AddImage(*canvas, "Blocker", {300, 200}, {300, 300})->gameObject().AddComponent<CanvasGroup>();

        AddButton(*canvas, "Reachable", {-300, -200}, {200, 200});
        // Wider than the button beneath: the ghost spans x 100 to 500 and "Reachable" 140 to 340,
        // so 420 touches the ghost alone.
        Image* ghost = AddImage(*canvas, "Ghost", {-240, -200}, {400, 300});
        ghost->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);

        RectTransform* lockedPanel = AddPanel(*canvas, "LockedPanel", {300, -200}, {300, 300});
        // The flag is set on the parent and must reach the button through the tree. It stops
        // clicks only; the button still catches the pointer.
        lockedPanel->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
        AddButton(lockedPanel->gameObject(), "Locked", {0, 0}, {200, 200});

        AddButton(*canvas, "Visible", {-300, -600}, {200, 200});
        // Made after "Visible" on the same spot, so it would win the press if it were active.
        AddButton(*canvas, "Hidden", {-300, -600}, {200, 200})->gameObject().SetActive(false);

        // A spans x 665 to 815 and B 865 to 1015, so a finger moved from one to the other really
        // changes control.
        AddButton(*canvas, "A", {200, -600}, {150, 150});
        AddButton(*canvas, "B", {400, -600}, {150, 150});

        AddImage(*canvas, "Decor", {0, -800}, {300, 100})->SetRaycastTarget(false);
        Step();
    }
};

TEST_F(DispatchTest, ATapClicksTheTopmostControlUnderIt) {
    BuildBoard();
    struct Case {
        const char* what;
        Vector2 down, up;
        std::vector<std::string> clicked;
    };
    const std::vector<Case> cases = {
        {"the later sibling is on top", kOverlap, kOverlap, {"Front"}},
        {"outside the overlap the lower one is hit", kBackOnly, kBackOnly, {"Back"}},
        {"a canvas of higher order is on top", kModal, kModal, {"Modal"}},
        {"a press on a label goes to its button", kLabel, kLabel, {"Labelled"}},
        {"a blocking panel above swallows the press", kBlocked, kBlocked, {}},
        {"a group that does not block lets it through", kThroughGhost, kThroughGhost, {"Reachable"}},
        {"a non-interactable group keeps its button from clicking", kLocked, kLocked, {}},
        {"an inactive control is skipped", kUnderHidden, kUnderHidden, {"Visible"}},
        {"press on one, release on another", kA, kB, {}},
        {"press on one, release on another, reversed", kB, kA, {}},
    };
    // All cases run on the same board. Clicks are cleared each time, and no object may stay
    // pressed after the release, even when nothing was clicked, or one case would leak into the
    // next.
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicked) << c.what;
        EXPECT_EQ(host.ui().pressedObject(), nullptr) << c.what;
    }
}

TEST_F(DispatchTest, PointerIsOverUIOnlyOverRaycastTargets) {
    BuildBoard();
    struct Case {
        const char* what;
        Vector2 at;
        bool over;
    };
    const std::vector<Case> cases = {
        {"a button", kBackOnly, true},
        {"a plain blocking image", kBlocked, true},
        {"a non-interactable control still blocks", kLocked, true},
        {"empty screen", kNothing, false},
        {"an image that is no raycast target", kDecor, false},
        {"a group that does not block raycasts", kGhostOnly, false},
    };
    for (const Case& c : cases) {
        // A move without a press is enough: hovering is judged by what lies under the pointer, not
        // by what is held.
        finger->Move(c.at);
        Step();
        EXPECT_EQ(UISystem::IsPointerOverUI(), c.over) << c.what;
    }
}

/// Writes every pointer hook it gets into a shared log.
class PointerProbe : public Component, public PointerHandler {
public:
    // The log belongs to the caller and is shared by all probes, which makes the order between
    // them visible. It must outlive the last pointer event sent to them.
    PointerProbe(std::string label, std::vector<std::string>& log) : label(std::move(label)), log(&log) {}
    void OnPointerDown(const PointerEventData& e) override { Write("down", e.position); }
    // Logs the movement since the last event, where the other hooks log the position.
    void OnDrag(const PointerEventData& e) override { Write("drag", e.delta); }
    void OnPointerUp(const PointerEventData& e) override { Write("up", e.position); }
    void OnPointerClick(const PointerEventData& e) override { Write("click", e.position); }

private:
    void Write(const char* hook, Vector2 v) {
        log->push_back(label + " " + hook + " " + std::to_string(static_cast<int>(v.x)) + "," +
                       std::to_string(static_cast<int>(v.y)));
    }
    std::string label;
    std::vector<std::string>* log;
};

TEST_F(DispatchTest, PointerHooksGoToTheNearestHandlerInComponentOrderUntilRelease) {
    GameObject* canvas = AddCanvas("Canvas");
    // A joystick area: the handlers sit on the area, the press lands on its knob.
    RectTransform* area = AddPanel(*canvas, "Stick", {0, -500}, {600, 600});
    std::vector<std::string> log;
    area->gameObject().AddComponent<PointerProbe>("first", log);
    area->gameObject().AddComponent<PointerProbe>("off", log)->SetEnabled(false);
    area->gameObject().AddComponent<PointerProbe>("second", log);
    // The area has no image, so the press hits this knob. The knob has no handler, and the search
    // goes up to the area, where every enabled probe is called in the order it was added.
    AddImage(area->gameObject(), "Knob", {0, 0}, {100, 100});
    Step();

    finger->Down({540, 460});
    Step();
    finger->Move({560, 460});
    Step();
    Step();  // held still: no drag
    finger->Move({600, 1500});  // far outside the area: still its press
    Step();
    finger->Up({600, 1500});
    Step();
    // The second drag is 600 - 560 = 40 across and 1500 - 460 = 1040 up. The disabled probe stays
    // silent, and there is no click because the release was off the area.
    const std::vector<std::string> expected = {
        "first down 540,460", "second down 540,460", "first drag 20,0", "second drag 20,0",
        "first drag 40,1040", "second drag 40,1040", "first up 600,1500", "second up 600,1500",
    };
    EXPECT_EQ(log, expected);

    log.clear();
    // Released where it was pressed, so this time a click follows, after the other hooks.
    Tap({540, 460});
    EXPECT_EQ(log.back(), "second click 540,460");
}

TEST_F(DispatchTest, AReloadInTheMiddleOfAPressLeavesNothingBehind) {
    int builds = 0;
    running.scenes().SetBuildList({{"Menu", "", [&] {
                                        // Runs on every load and counts itself, which is how the
                                        // test knows that the scene was really rebuilt. The button
                                        // goes to the canvas and the canvas to the returned list,
                                        // so each object has one owner.
                                        ++builds;
                                        std::vector<std::unique_ptr<GameObject>> roots;
                                        auto canvas = std::make_unique<GameObject>("Canvas");
                                        canvas->AddComponent<Canvas>();
                                        auto button = std::make_unique<GameObject>("Play");
                                        button->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
                                        button->AddComponent<Image>();
                                        button->AddComponent<Button>();
                                        canvas->AddChild(std::move(button));
                                        roots.push_back(std::move(canvas));
                                        return roots;
                                    }}});
    ASSERT_TRUE(running.scenes().LoadNow(0));
    Step();
    GameObject* play = GameObject::Find("Canvas/Play");
    ASSERT_NE(play, nullptr);
    int clicked = 0;
    // Only the first scene's button gets this listener. Both it and the play pointer belong to
    // that scene and must not be used after the reload.
    play->GetComponent<Button>()->onClick.AddListener([&] { ++clicked; });

    finger->Down({540, 960});
    Step();
    EXPECT_EQ(host.ui().pressedObject(), play);
    // The finger is still down here. The next frame builds the scene anew, and the UI system must
    // drop its pressed object along with the old one.
    running.scenes().RequestLoad(0);
    Step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(host.ui().pressedObject(), nullptr);
    // The release lands on the new button at the same spot but finds no press to complete.
    finger->Up({540, 960});
    Step();
    EXPECT_EQ(clicked, 0);
    EXPECT_TRUE(UISystem::IsPointerOverUI());  // the new scene's button is under the finger

    // Only the new scene's canvas takes the pointer.
    std::vector<Canvas*> canvases;
    // A canvas of the old scene still on the list would make two here. The address check then
    // shows that the one left is the canvas Find sees.
    Canvas::CollectOverlayRoots(canvases);
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(&canvases[0]->gameObject(), GameObject::Find("Canvas"));
}

}  // namespace
}  // namespace uitest
