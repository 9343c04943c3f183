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

    /// Holds the finger (the crocodile runs) for `seconds`, then lifts it.
    void Run(double seconds);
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
