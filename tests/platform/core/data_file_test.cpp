// Data files: fields from JSON over the constructor defaults, references by
// path and to shared data assets, template instances with overrides, and
// the errors of bad files.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Quaternion;
using engine::Resources;

class DataFileTest : public EngineTest {
protected:
    // Makes the file the only entry of the build list and loads it at once. An entry has either a
    // path or a builder function; EngineTest::Open fills in the other one. False means that
    // something in the file was bad, yet a scene of the given name is open even then.
    bool Load(const std::string& path, const std::string& name = "File") {
        engine.scenes().SetBuildList({{name, path, nullptr}});
        return engine.scenes().LoadNow(0);
    }
    // The object must exist and have Settings: the result is dereferenced unchecked, and the
    // object that At falls back to has no components.
    Settings& SettingsAt(const std::string& path) { return *At(path).GetComponent<Settings>(); }
};

TEST_F(DataFileTest, FieldsComeFromTheFileAndTheOthersKeepTheirDefaults) {
    LogCapture log;
    ASSERT_TRUE(Load("core/scenes/fields.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    GameObject& root = At("Root");
    EXPECT_EQ(root.tag(), "Player");
    EXPECT_EQ(root.layer(), 5);
    EXPECT_TRUE(Near(root.transform().position(), {1, 2, 3}));
    EXPECT_EQ(root.transform().rotation(), Quaternion::Euler(0, 90, 0));

    Settings& set = SettingsAt("Root");
    EXPECT_EQ(set.count, 4);
    EXPECT_TRUE(set.flag);
    EXPECT_EQ(set.label, "hello");
    EXPECT_EQ(set.mode, Mode::Jump);
    EXPECT_TRUE(Near(set.offset, {0, 0, 5}));
    EXPECT_EQ(set.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(set.speed, 2.0f);  // not in the file

    // References by path within the file, to an object and to a component.
    GameObject& child = At("Root/Child");
    // Compared by address, so the reference must have led to the object of this very scene.
    EXPECT_EQ(set.target.Get(), &child);
    EXPECT_EQ(set.marker.Get(), child.GetComponent<Marker>());
    EXPECT_FALSE(child.activeSelf());
    EXPECT_EQ(child.GetComponent<Marker>()->id, 2);
    EXPECT_FALSE(child.GetComponent<Marker>()->enabled());
    ASSERT_TRUE(set.data);
    EXPECT_EQ(set.data->level, 3);
    EXPECT_EQ(set.data->title, "Shared");

    // Only what differs from the defaults is written.
    Settings& plain = SettingsAt("Plain");
    // The harness registers Run as 1, so an enum field accepts the number as well as the name.
    EXPECT_EQ(plain.mode, Mode::Run);  // by number
    EXPECT_FLOAT_EQ(plain.speed, 0.5f);
    EXPECT_EQ(plain.count, 1);
    EXPECT_EQ(plain.label, "default");
    EXPECT_FALSE(plain.flag);
    EXPECT_TRUE(plain.steps.empty());
    EXPECT_FALSE(plain.target);
    EXPECT_FALSE(plain.data);
}

TEST_F(DataFileTest, ADataAssetIsSharedAcrossSceneLoadsAndKeepsWhatIsWrittenIntoIt) {
    ASSERT_TRUE(Load("core/scenes/fields.json"));
    // Held as a Ref across the next load, so that the test can ask whether the asset is still
    // alive.
    engine::Ref<SharedData> first = SettingsAt("Root").data;
    ASSERT_TRUE(first);
    first->level = 42;
    first->title = "changed";

    ASSERT_TRUE(Load("core/scenes/again.json"));
    EXPECT_TRUE(first);  // outlives the scene that loaded it
    // The same address shows that the second file got the loaded asset and no fresh copy, which is
    // why the level stays 42 and does not return to the file's 3.
    EXPECT_EQ(SettingsAt("User").data.Get(), first.Get());
    EXPECT_EQ(first->level, 42);
    EXPECT_EQ(first->title, "changed");
    EXPECT_EQ(Resources::Load<SharedData>("core/data/shared.json"), first.Get());
    EXPECT_EQ(first->path(), "core/data/shared.json");
}

TEST_F(DataFileTest, ATemplateInstanceTakesItsOverridesAndRefersToItsOwnParts) {
    ASSERT_TRUE(Load("core/scenes/fields.json"));
    GameObject& crate = At("Crate");
    GameObject& lid = At("Crate/Lid");
    EXPECT_EQ(crate.tag(), "Crate");
    EXPECT_TRUE(Near(crate.transform().position(), {0, 0, 9}));
    // The lid sits at (0, 1, 0) from the crate, so placing the instance at (0, 0, 9) puts it at
    // (0, 1, 9).
    EXPECT_TRUE(Near(lid.transform().position(), {0, 1, 9}));
    Settings& set = *crate.GetComponent<Settings>();
    // The template has 5 here and 7 for the lid's marker; 9 and 8 come from the overrides in the
    // scene file.
    EXPECT_EQ(set.count, 9);
    EXPECT_EQ(lid.GetComponent<Marker>()->id, 8);
    // References inside the template must be turned to the instance's own parts; copied as they
    // are, they would still lead to the template's lid.
    EXPECT_EQ(set.target.Get(), &lid);
    EXPECT_EQ(set.marker.Get(), lid.GetComponent<Marker>());
    EXPECT_TRUE(set.isActiveAndEnabled());

    // The template itself is unborn and unchanged.
    GameObject* original = Resources::Load<GameObject>("core/prefabs/crate");
    ASSERT_NE(original, nullptr);
    // Having no scene is what keeps its components from being active, although nothing switched
    // them off.
    EXPECT_EQ(original->scene(), nullptr);
    Settings& kept = *original->GetComponent<Settings>();
    EXPECT_FALSE(kept.isActiveAndEnabled());
    EXPECT_EQ(kept.count, 5);
    EXPECT_EQ(kept.target.Get(), &original->transform().Find("Lid")->gameObject());
    EXPECT_EQ(original->transform().Find("Lid")->gameObject().GetComponent<Marker>()->id, 7);

    // Another instance without overrides.
    ASSERT_TRUE(Load("core/scenes/again.json"));
    // A fresh instance with the template's 5 and 7 shows that the earlier overrides were not
    // written into the shared template.
    EXPECT_EQ(SettingsAt("Crate").count, 5);
    EXPECT_EQ(At("Crate/Lid").GetComponent<Marker>()->id, 7);
    EXPECT_EQ(SettingsAt("Crate").target.Get(), &At("Crate/Lid"));
}

// Each bad file gives one error line naming the file, the JSON pointer and
// the reason; the scene opens with the good pieces.
TEST_F(DataFileTest, ABadFileReportsWhereAndWhyAndTheGoodPiecesStillLoad) {
    struct Case {
        const char* file;
        const char* pointer;
        const char* reason;
        // False for files that cannot be read or parsed at all: no object comes out of them.
        bool goodLoads;
        const char* brokenLabel;  // the label of Broken's TestSettings; nullptr when Broken is skipped
    };
    // How much is lost depends on where the mistake is. A bad component or field costs only
    // itself, so the Settings on Broken keeps its label; a bad prefab costs the whole object. When
    // a referenced file is at fault, the line starts with the file that refers to it, and the
    // other file's own message becomes the reason. Paths are judged after their dots are resolved:
    // in core/../../secret the first pair of dots returns to the assets folder and the second
    // leaves it.
    const Case cases[] = {
        {"core/bad/unknown_type.json", "/objects/1/components/0/type", "unknown component type \"NoSuchType\"", true,
         "kept"},
        {"core/bad/unknown_field.json", "/objects/1/components/0/cuont", "unknown field \"cuont\" of TestSettings",
         true, "kept"},
        {"core/bad/wrong_type.json", "/objects/1/components/0/count", "expected an integer, found string", true,
         "kept"},
        {"core/bad/unknown_enum.json", "/objects/1/components/0/mode", "unknown value \"Fly\"", true, "kept"},
        {"core/bad/dangling_ref.json", "/objects/1/components/0/target",
         "dangling reference: no object \"Good/Nowhere\"", true, "kept"},
        {"core/bad/missing_prefab.json", "/objects/1/prefab", "core/prefabs/none.json: (top): cannot read the file",
         true, nullptr},
        {"core/bad/bad_asset.json", "/objects/1/components/0/data",
         "core/bad/broken_data.json: (top): invalid JSON at line 1, column 28: syntax error while parsing object - "
         "unexpected string literal; expected '}'",
         true, "kept"},
        {"core/bad/outside_prefab.json", "/objects/1/prefab",
         "asset path \"../outside.json\" leaves the assets folder", true, nullptr},
        {"core/bad/outside_asset.json", "/objects/1/components/0/data",
         "asset path \"core/../../secret\" leaves the assets folder", true, "kept"},
        {"core/bad/missing.json", "(top)", "cannot read the file", false, nullptr},
        {"core/bad/invalid_json.json", "(top)", "invalid JSON at line 3, column 23", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        // The cases share one engine and its count keeps growing, so only the difference of one
        // can be checked.
        const std::size_t errorsBefore = engine.assets().errorCount();
        EXPECT_FALSE(Load(c.file, "Bad"));
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& line = log.Lines().front().text;
        const std::string where = std::string(c.file) + ": " + c.pointer + ": ";
        // A prefix test: for the first case the line must begin with "core/bad/unknown_type.json:
        // /objects/1/components/0/type: ". The reason may stand anywhere in the line, since some
        // cases give only a part of it.
        EXPECT_EQ(line.compare(0, where.size(), where), 0) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(engine.assets().errorCount(), errorsBefore + 1);

        // Holds for the unreadable files too, which open a scene with neither Good nor Broken in
        // it.
        ASSERT_NE(engine.activeScene(), nullptr);
        EXPECT_EQ(engine.activeScene()->name(), "Bad");
        GameObject* good = engine.activeScene()->Find("Good");
        EXPECT_EQ(good != nullptr, c.goodLoads);
        if (good) {
            EXPECT_EQ(good->GetComponent<Marker>()->id, 1);
        }
        GameObject* broken = engine.activeScene()->Find("Broken");
        if (c.brokenLabel) {
            ASSERT_NE(broken, nullptr);
            // Also covers the unknown component type: Settings is then another component of the
            // same object and must survive the bad one.
            ASSERT_NE(broken->GetComponent<Settings>(), nullptr);
            EXPECT_EQ(broken->GetComponent<Settings>()->label, c.brokenLabel);
        } else {
            EXPECT_EQ(broken, nullptr);
        }
    }
}

}  // namespace
}  // namespace coretest
