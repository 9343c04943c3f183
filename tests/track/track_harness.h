#pragma once
// The shipped game scene with track objects placed in front of the
// crocodile, as a level file places them: copies of the shipped templates,
// made after the scene loads and before its first frame, so the level
// notice of the first frame reaches them. The crocodile runs while the
// finger is held (8 units a second).
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "tests/player/crocodile/crocodile_harness.h"
#include "track/animals/animal_base.h"

namespace tracktest {

class TrackSceneTest : public croctest::CrocodileSceneTest {
protected:
    /// Where the finger presses to run: below the middle, clear of every control.
    static constexpr engine::Vector2 kPress{540.0f, 700.0f};

    /// Loads the game scene and lets `place` put its objects, then runs to the home screen.
    template <class Place>
    void OpenGameWith(Place place) {
        LoadScene("Game");
        place();
        Frames(2);
        ASSERT_TRUE(Shown("Canvas/Home"));
    }
    /// OpenGameWith, then the start tap, and half a second for the tap's
    /// own touch to end (it runs the crocodile a little).
    template <class Place>
    void StartLevelWith(Place place) {
        OpenGameWith(place);
        Tap("Canvas/Home/StartButton");
        ASSERT_TRUE(Shown("Canvas/Gameplay"));
        FramesFor(0.5);
    }

    /// A copy of the template at `path` (under assets/) at `position`.
    engine::GameObject& Place(const std::string& path, const engine::Vector3& position);
    /// A copy of prefabs/animals/<file>.json, `ahead` units in front of the
    /// crocodile's nose on its line, at `level`.
    AnimalBase& PlaceAnimal(const std::string& file, int level, float ahead, float x = 0.0f);

    /// Runs frame by frame with the finger held until `done` or `seconds`,
    /// then lifts it; answers the crocodile's z before the frame that made
    /// `done` true.
    template <class Done>
    float RunUntil(Done done, double seconds) {
        finger->Down(kPress);
        float before = Position().z;
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame) && !done(); ++frame) {
            before = Position().z;
            Frames(1);
        }
        finger->Up(kPress);
        return before;
    }
    /// One-shots of `clip` and haptic pulses `op` in the trace so far.
    int Sounds(const std::string& clip);
    int Haptics(const std::string& op);
    /// The jaw animator's state: "Closed", "Opening", "Opened", "Chew".
    std::string Jaw() const;
    int Coins() const;
    int Level() const { return Counter().counter; }
    int Parts() const { return static_cast<int>(Body().skinParts.size()); }
    /// Hub events of the trace since `from` (an index into StatesAndHubEvents()).
    std::vector<std::string> HubSince(std::size_t from);
    /// Error lines of the trace so far.
    std::vector<std::string> Errors();
};

}  // namespace tracktest
