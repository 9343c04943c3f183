// Track data that cannot work is reported when its file is read: one line
// naming the file, the object, the component and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {

// Loads templates through an asset database and checks what reaches the log. The helper reads from
// the fixtures folder, expects the load to succeed in spite of the faults, and returns the error
// texts in the order they were logged. The second test does the same with shipped templates and
// expects no errors at all.
std::vector<std::string> ErrorsOfLoading(const char* path) {
    engine::AssetDatabase fixtures(SNAPJAW_FIXTURES);
    // The capture has to exist before the load, or the lines written during it would be missed.
    engine::LogCapture log;
    std::string error;
    EXPECT_NE(fixtures.LoadTemplate(path, error), nullptr) << error;
    std::vector<std::string> errors;
    // Other levels are skipped, so an added warning or info line does not upset the exact
    // comparison.
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
}

TEST(TrackDataChecks, UnsetReferencesThatAPieceNeedsAreOneErrorEach) {
    // The lines follow the order of the file: children 0, 1 and 2, and within a component one line
    // for each faulty field. The placer yields two, one for each of its lists.
    EXPECT_EQ(ErrorsOfLoading("track/bad_pieces.json"),
              (std::vector<std::string>{
                  "track/bad_pieces.json: /children/0/components/0/Maincollider: "
                  "BadPieces/Finish#FinishLine.Maincollider: is not set; the level cannot end at this line",
                  "track/bad_pieces.json: /children/0/components/0/SecondaryCollider: "
                  "BadPieces/Finish#FinishLine.SecondaryCollider: is not set; the first contact has no volume",
                  "track/bad_pieces.json: /children/1/components/0/multiplierText: "
                  "BadPieces/Needle#BonusChoser.multiplierText: is not set; the bonus amount cannot be shown",
                  "track/bad_pieces.json: /children/2/components/0/smallAnimals: "
                  "BadPieces/Placer#LevelObjectsPlacer.smallAnimals: entry 0 has no animalTemplate; nothing to place",
                  "track/bad_pieces.json: /children/2/components/0/LargeAnimals: "
                  "BadPieces/Placer#LevelObjectsPlacer.LargeAnimals: entry 0 has no spawnPos; no marker to place it "
                  "at"}));
}

TEST(TrackDataChecks, TheShippedTrackTemplatesAreClean) {
    engine::AssetDatabase assets(SNAPJAW_ASSETS);
    engine::LogCapture log;
    std::string error;
    for (const char* path : {"prefabs/track/runway.json", "prefabs/track/addition_gate.json",
                             "prefabs/track/subtraction_gate.json", "prefabs/track/fence.json",
                             "prefabs/track/side_fence.json", "prefabs/track/saw.json", "prefabs/track/moving_saw.json",
                             "prefabs/track/thumper.json", "prefabs/track/finish_line.json"})
        EXPECT_NE(assets.LoadTemplate(path, error), nullptr) << error;
    // Two separate tallies must agree: the database's own count and the error lines in the log,
    // both summed over the whole loop.
    EXPECT_EQ(assets.errorCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
