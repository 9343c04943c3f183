// An animal's parts one by one, on copies of the shipped templates in the
// game scene: the level comparison and what it shows, the sign, the
// emotions of every species, the outline look-up, and the data errors of a
// level file that places an animal that cannot work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_flow/global_event_system.h"
#include "game_flow/refrence_manager.h"
#include "platform/core/log.h"
#include "platform/core/object_reader.h"
#include "platform/render/camera.h"
#include "tests/track/track_harness.h"
#include "track/animals/animal_kinds.h"

namespace tracktest {
namespace {

// The outline and the tinted sign use the same two colours: green for an animal that can be eaten,
// red for one that is too strong.
const engine::Color kGreen(0, 1, 0, 1);
const engine::Color kRed(1, 0, 0, 1);

// Gives each test one animal 40 units away, out of the crocodile's reach, so that its state
// changes only through the calls the test makes.
class AnimalTest : public TrackSceneTest {
protected:
    /// The game scene on its home screen with one animal, far down the track.
    AnimalBase& One(const std::string& file, int level = 1) {
        AnimalBase* animal = nullptr;
        OpenGameWith([&] { animal = &PlaceAnimal(file, level, 40.0f); });
        return *animal;
    }
    // The name of the animator state now playing. Tests let several frames pass before asking,
    // because a parameter that was just set needs time to lead to a new state.
    std::string State(const AnimalBase& animal) const {
        return animal.emotionController->animator->currentStateName();
    }
};

struct Comparison {
    int animal;
    int crocodile;
    bool eatable;
};

// Calls the comparison directly for a level 3 animal, then through the level notice. The result
// must agree in the return value, lessLevel, the outline colour and the three parts of the sign.
TEST_F(AnimalTest, TheComparisonColoursOutlineAndSignAndLeavesTheOutlineSwitchAlone) {
    AnimalBase& animal = One("macaw", 3);
    AnimalLevelCanvas& sign = *animal.levelCanvas;
    // The rows go from too strong to eatable, back and forth again, so each colour has to replace
    // the other. Equal levels (3 and 3) count as eatable.
    const std::vector<Comparison> cases = {
        {3, 2, false}, {3, 3, true}, {3, 4, true}, {3, 0, false}, {3, 30, true}};
    for (const Comparison& c : cases) {
        SCOPED_TRACE("crocodile level " + std::to_string(c.crocodile));
        EXPECT_EQ(animal.CanBeEaten(c.crocodile), c.eatable);
        EXPECT_EQ(animal.lessLevel, c.eatable);
        EXPECT_EQ(animal.outLine->color, c.eatable ? kGreen : kRed);
        EXPECT_FALSE(animal.outLine->enabled()) << "only EnableOutline switches it";
        EXPECT_EQ(sign.greenImage->activeSelf(), c.eatable);
        EXPECT_EQ(sign.redImage->activeSelf(), !c.eatable);
        EXPECT_EQ(sign.warningIcon->activeSelf(), !c.eatable);
    }
    // The level notice runs the same comparison for every animal.
    Body().UpdateLevelCounter(-(Level() - 2));
    EXPECT_FALSE(animal.lessLevel);
    Body().UpdateLevelCounter(1);
    EXPECT_TRUE(animal.lessLevel) << "equal levels are eatable";
}

// Switches the sign from its separate green and red images to one tinted image, then to neither
// mode.
TEST_F(AnimalTest, ATintedSignTurnsGreenOrRedAndASignOfNeitherModeStaysAsItIs) {
    AnimalBase& animal = One("kiwi");
    AnimalLevelCanvas& sign = *animal.levelCanvas;
    engine::Image& plate = *sign.greenImage->GetComponent<engine::Image>();
    // The two modes are separate flags, so one must be cleared when the other is set.
    sign.useMiltiColorImmages = false;
    sign.useSingleColorImmage = true;
    sign.signalImage = &plate;
    sign.UpdateImage(false);
    EXPECT_EQ(plate.color(), kRed);
    sign.UpdateImage(true);
    EXPECT_EQ(plate.color(), kGreen);

    sign.useSingleColorImmage = false;
    const bool red = sign.redImage->activeSelf();
    // Asks for the opposite of what the sign shows now, so that a change made by mistake would be
    // visible.
    sign.UpdateImage(!animal.lessLevel);
    EXPECT_EQ(plate.color(), kGreen);
    EXPECT_EQ(sign.redImage->activeSelf(), red);
}

// Covers the sign's text, its direction and its warning icon, which answers to the level
// comparison and to the lock during an eating.
TEST_F(AnimalTest, TheSignReadsLvlAndTheLevelFacesTheCameraAndWarnsWhileAnyEatingIsOn) {
    AnimalBase& animal = One("seagal", 7);
    AnimalLevelCanvas& sign = *animal.levelCanvas;
    EXPECT_EQ(sign.levelText->text(), "lvl 7") << "written at creation from the level";
    sign.UpdateText(12);
    EXPECT_EQ(sign.levelText->text(), "lvl 12");

    // Turned once, on creation: its face looks the way the camera then
    // looks at it, so the text reads left to right.
    engine::GameObject& late = Place("prefabs/animals/seagal.json", {2.0f, 0.0f, 15.0f});
    const engine::Transform& board = late.GetComponent<AnimalBase>()->levelCanvas->canvas->transform();
    const engine::Vector3 camera = RefrenceManager::instance->mainCam->transform().position();
    const engine::Vector3 away = (board.position() - camera).normalized();
    // Both vectors have length one, so the product is the cosine of the angle between them: above
    // 0.9999 means less than about 0.8 degrees apart.
    EXPECT_GT(engine::Vector3::Dot(board.forward(), away), 0.9999f);

    Body().UpdateLevelCounter(20);  // eatable: no warning
    EXPECT_FALSE(sign.warningIcon->activeSelf());
    // Raised by hand with no animal being eaten, which shows that the notice alone locks this one.
    RefrenceManager::instance->globalEventSystem->StartEating();
    EXPECT_FALSE(animal.isEatable);
    EXPECT_TRUE(sign.warningIcon->activeSelf()) << "locked by someone's eating";
    RefrenceManager::instance->globalEventSystem->StopEating();
    EXPECT_TRUE(animal.isEatable);
    // The end of the eating frees the animal but does not touch the icon; the next comparison
    // hides it.
    EXPECT_TRUE(sign.warningIcon->activeSelf()) << "until the next level notice";
    Body().UpdateLevelCounter(1);
    EXPECT_FALSE(sign.warningIcon->activeSelf());

    sign.DisableLevelCanvas();
    EXPECT_FALSE(sign.canvas->activeSelf());
}

struct SpeciesCase {
    const char* file;
    const char* type;
    const char* shows;  // the state Effect leads to
};

// Runs all twelve species through the same cycle: idle, their own emotion when the jaw is near,
// idle again, and no reaction to a weaker crocodile.
TEST_F(AnimalTest, EverySpeciesLoadsCleanlyAndShowsItsOwnEmotionWhenTheJawComesNear) {
    const std::vector<SpeciesCase> cases = {
        {"fennec_fox", "FennecFox", "Run"}, {"gaur", "Gaur", "Run"},       {"gems_bok", "GemsBok", "Run"},
        {"monitor_lizard", "MonitorLizard", "Run"}, {"numbat", "Numbat", "Run"}, {"kakapo", "Kakapo", "Fly"},
        {"kiwi", "Kiwi", "Fly"},           {"macaw", "Macaw", "Fly"},     {"quail", "Quail", "Fly"},
        {"seagal", "Seagal", "Fly"},       {"shoe_bill", "ShoeBill", "Fly"}, {"valture", "Valture", "Fly"},
    };
    std::vector<AnimalBase*> animals;
    // The animals stand 6 units apart, from 30 to 96. They are gathered in table order, so
    // animals[i] belongs to cases[i].
    OpenGameWith([&] {
        for (std::size_t i = 0; i < cases.size(); ++i)
            animals.push_back(&PlaceAnimal(cases[i].file, 1, 30.0f + 6.0f * static_cast<float>(i)));
    });
    EXPECT_EQ(engine.assets().errorCount(), 0u) << "a template has bad pieces (see the log)";
    Frames(2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SpeciesCase& c = cases[i];
        SCOPED_TRACE(c.file);
        AnimalBase& animal = *animals[i];
        EXPECT_EQ(animal.type()->name, c.type);
        EXPECT_EQ(State(animal), "RandomIdle") << "the templates idle at random";
        // CanEat does more than compare: when the animal is weak enough it also switches the
        // outline on and starts the emotion.
        EXPECT_TRUE(animal.CanEat(Level()));
        EXPECT_TRUE(animal.outLine->enabled());
        Frames(8);
        EXPECT_EQ(State(animal), c.shows);
        // Undoes what CanEat started. The animal goes to plain Idle, not back to the random idle
        // it began with.
        animal.NullEffect();
        Frames(8);
        EXPECT_EQ(State(animal), "Idle");
        EXPECT_FALSE(animal.outLine->enabled());
        // All animals here are level 1, so this asks with crocodile level 0. The answer is no, and
        // both outline and emotion must stay as they are.
        EXPECT_FALSE(animal.CanEat(animal.animalLevel - 1)) << "too strong: no emotion";
        Frames(8);
        EXPECT_EQ(State(animal), "Idle");
    }
}

TEST_F(AnimalTest, EachEmotionFiresItsAnimatorParameters) {
    AnimalBase& animal = One("valture");
    AnimalEmotionController& emotions = *animal.emotionController;
    // Order matters in this list: the unknown value 9 follows Fly and must leave the animal in
    // Fly, so "Fly" in the last row means unchanged.
    const std::vector<std::pair<AnimalEmotion, std::string>> cases = {
        {AnimalEmotion::Run, "Run"},         {AnimalEmotion::Idle, "Idle"}, {AnimalEmotion::Walk, "Walk"},
        {AnimalEmotion::RandomIdle, "RandomIdle"}, {AnimalEmotion::Fly, "Fly"},
        {static_cast<AnimalEmotion>(9), "Fly"},  // an unknown emotion changes nothing
    };
    for (const auto& [emotion, state] : cases) {
        SCOPED_TRACE(state);
        emotions.ChangeEmotion(emotion);
        Frames(8);
        EXPECT_EQ(State(animal), state);
    }
    // RandomIdle is a lasting switch, not a one-time trigger: it was set two rows before the end
    // and Fly did not clear it. Idle does.
    EXPECT_TRUE(emotions.animator->GetBool("RandomIdle"));
    emotions.ChangeEmotion(AnimalEmotion::Idle);
    EXPECT_FALSE(emotions.animator->GetBool("RandomIdle"));
}

// EnableOutline searches for the outline when the field is empty and keeps what it finds. With
// none to find it logs one line and goes on.
TEST_F(AnimalTest, AnUnsetOutlineIsFoundAmongTheAnimalsObjectsAndAMissingOneIsReported) {
    AnimalBase& animal = One("quail");
    engine::Outline* outline = animal.outLine.Get();
    animal.outLine = nullptr;
    // Switched on first, so that the call below has something to turn off and its effect can be
    // seen.
    outline->SetEnabled(true);
    animal.EnableOutline(false);
    EXPECT_EQ(animal.outLine.Get(), outline) << "looked up below the animal";
    EXPECT_FALSE(outline->enabled());

    animal.outLine = nullptr;
    // The field is cleared as well, so the next call has to search again instead of using the
    // destroyed outline.
    engine::Object::Destroy(outline);
    Frames(1);  // gone at the end of the frame
    // Starts after the frame has passed, so only what EnableOutline logs is counted.
    engine::LogCapture log;
    animal.EnableOutline(true);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "There seen to be nooo Outline Script on in the Selected Object");
    EXPECT_FALSE(animal.outLine);
    EXPECT_TRUE(animal.CanBeEaten(5)) << "the comparison works without an outline";
}

// Reads a level text with one animal whose level is overridden to 0, one that is fine and one
// built bare from a component. Errors are gathered while the tree is still built, so the root is
// not null.
TEST_F(AnimalTest, AnAnimalThatCannotWorkIsReportedAtTheFieldOfTheFileThatMadeIt) {
    OpenGameWith([] {});
    // "Weak" and "Fine" get their other parts from the kiwi prefab, so only the level can be wrong
    // there. "Bare" has no prefab and lacks them all.
    const nlohmann::json level = nlohmann::json::parse(R"({ "name": "Scratch", "children": [
        { "name": "Weak", "prefab": "prefabs/animals/kiwi.json", "position": [0, 0, 20],
          "set": { "#AnimalBase.animalLevel": 0 } },
        { "name": "Fine", "prefab": "prefabs/animals/kiwi.json", "set": { "#AnimalBase.animalLevel": 4 } },
        { "name": "Bare", "components": [ { "type": "Gaur", "animalLevel": -2 } ] } ] })");
    engine::ReadContext context("levels/scratch.json", &engine.assets());
    std::unique_ptr<engine::GameObject> root = engine::ObjectReader::ReadTemplate(level, context, engine.assets());
    ASSERT_NE(root, nullptr);
    std::vector<std::string> lines;
    for (const engine::DataError& error : context.errors()) lines.push_back(error.Text());
    // An error in the bare animal points at its component, whereas the weak one's points at the
    // "set" entry, the place in this file where the value was written.
    const std::string bare = "levels/scratch.json: /children/2/components/0/";
    // The whole list is compared, so an extra error, such as one for "Fine", or a different order
    // fails the test as well.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "levels/scratch.json: /children/0/set/#AnimalBase.animalLevel: Scratch/Weak#Kiwi.animalLevel: "
                         "is 0; an animal's level is 1 or more (eating it adds the level)",
                         bare + "animalLevel: Scratch/Bare#Gaur.animalLevel: is -2; an animal's level is 1 or more "
                                "(eating it adds the level)",
                         bare + "collider: Scratch/Bare#Gaur.collider: is not set; nothing can touch the animal",
                         bare + "emotionController: Scratch/Bare#Gaur.emotionController: is not set; the animal "
                                "cannot move",
                         bare + "levelCanvas: Scratch/Bare#Gaur.levelCanvas: is not set; the animal's level is not "
                                "shown",
                         bare + "visualObject: Scratch/Bare#Gaur.visualObject: is not set; nothing shrinks when it is "
                                "eaten",
                     }));
}

}  // namespace
}  // namespace tracktest
