// The AnimalLineup developer scene: every species with its sign, the orb,
// the poison ball and the power-ups, the signs judged against the level of
// the dial, which the arrow keys change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "tests/track/track_harness.h"
#include "track/collectables/collectable.h"
#include "track/collectables/poison_ball.h"
#include "track/tools/lineup_level_dial.h"

namespace tracktest {
namespace {

class AnimalLineup : public TrackSceneTest {
protected:
    std::vector<AnimalBase*> Animals() const {
        std::vector<AnimalBase*> animals;
        Object("Animals")->GetComponentsInChildren(animals);
        return animals;
    }
    /// The levels whose signs show green, in lineup order.
    std::vector<int> Green() const {
        std::vector<int> levels;
        for (AnimalBase* animal : Animals())
            if (animal->levelCanvas->greenImage->activeSelf()) levels.push_back(animal->animalLevel);
        return levels;
    }
};

TEST_F(AnimalLineup, ShowsEverySpeciesOnceWithItsSignJudgedAgainstTheDial) {
    LoadScene("AnimalLineup");
    Frames(2);
    EXPECT_EQ(engine.assets().errorCount(), 0u) << "see the log";
    std::vector<std::string> species;
    for (AnimalBase* animal : Animals()) species.push_back(animal->type()->name);
    EXPECT_EQ(species, (std::vector<std::string>{"FennecFox", "Gaur", "GemsBok", "MonitorLizard", "Numbat", "Kakapo",
                                                 "Kiwi", "Macaw", "Quail", "Seagal", "ShoeBill", "Valture"}));
    EXPECT_EQ(Animals()[10]->levelCanvas->levelText->text(), "lvl 11");
    EXPECT_NE(Object("Pickups/Orb")->GetComponent<Collectable>(), nullptr);
    EXPECT_NE(Object("Pickups/PoisonBall")->GetComponent<PoisonBall>(), nullptr);
    EXPECT_EQ(Green(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    finger->Key(engine::KeyCode::UpArrow);
    Frames(1);
    EXPECT_EQ(Object("Registry")->GetComponent<LineupLevelDial>()->level, 7);
    EXPECT_EQ(Green(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    for (int i = 0; i < 10; ++i) {
        finger->Key(engine::KeyCode::DownArrow);
        Frames(1);
    }
    EXPECT_EQ(Green(), (std::vector<int>{1})) << "the dial stops at 1";
}

}  // namespace
}  // namespace tracktest
