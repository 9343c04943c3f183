// The legacy controllers' settings assets: the plain one keeps its values in
// its fields; the stored-settings variant reads "MoveSpeed" and "Sensivity"
// from the store on every access (its fields are the defaults) and stores
// every write at once.
#include "player/legacy/custom_data.h"

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/store/memory_settings.h"
#include "platform/store/stored_settings.h"

namespace legacytest {
namespace {

using GameDevUtils::CustomData;
using GameDevUtils::DataBaseValues;

// The fixture installs one in-memory store for the length of a test. Google Test builds a new
// fixture for each TEST_F, so keys stored by one test are gone in the next; within a test they
// stay until something deletes them.
class CustomDataTest : public ::testing::Test {
protected:
    CustomDataTest() { engine::StoredSettings::Use(&settings); }
    // The destructor body runs before the member `settings` is destroyed, so the global store
    // pointer is cleared while its target still exists.
    ~CustomDataTest() override { engine::StoredSettings::Use(nullptr); }

    /// A shipped asset as `running` loads it; nullptr (failing the test) when it does not.
    template <class T>
    static T* Load(engine::Engine& running, const std::string& path) {
        std::string error;
        // The cast gives nullptr both for a failed load and for an asset of another type; in the
        // second case `error` may have nothing to add.
        T* asset = dynamic_cast<T*>(running.assets().LoadAsset(path, error));
        // EXPECT, because ASSERT_NE cannot be used in a function that returns a value. The test
        // therefore runs on after a failure, and callers check the pointer before they use it.
        EXPECT_NE(asset, nullptr) << path << ": " << error;
        return asset;
    }

    engine::MemorySettings settings;
};

TEST_F(CustomDataTest, TheShippedAssetsHoldTheDefaults) {
    engine::Engine running{engine::EngineConfig{SNAPJAW_ASSETS}};
    DataBaseValues* plain = Load<DataBaseValues>(running, "data/legacy/controller_values.json");
    CustomData* loaded = Load<CustomData>(running, "data/legacy/custom_data.json");
    ASSERT_TRUE(plain && loaded);
    CustomData& custom = *loaded;
    // The cast gives both list entries one type, and it also decides which field is read: through
    // a DataBaseValues pointer, m_Sensivity is the base field (1), even on the CustomData object,
    // whose own field of that name holds 2.
    for (DataBaseValues* values : {plain, static_cast<DataBaseValues*>(loaded)}) {
        EXPECT_FLOAT_EQ(values->m_MoveSpeed, 2.0f);
        EXPECT_FLOAT_EQ(values->m_RotationSpeed, 0.1f);
        EXPECT_FLOAT_EQ(values->m_JumpForce, 4.0f);
        EXPECT_FLOAT_EQ(values->m_Sensivity, 1.0f) << "the field the controllers read";
        EXPECT_FLOAT_EQ(values->m_AnimationMultiplier, 1.0f);
    }
    EXPECT_FLOAT_EQ(custom.m_Sensivity, 2.0f) << "the variant's own field, behind its property";
    EXPECT_FLOAT_EQ(custom.sensivity(), 2.0f);
    EXPECT_FALSE(engine::StoredSettings::HasKey("Sensivity")) << "reading stores nothing";
}

TEST_F(CustomDataTest, StoredKeysBackTheMoveSpeedAndTheSensitivity) {
    using Read = std::function<float(DataBaseValues&)>;
    using Write = std::function<void(DataBaseValues&, float)>;
    using Field = std::function<float(DataBaseValues&)>;
    // Bundles a store key with its accessors, so one loop can run the same checks on both
    // properties.
    struct Property {
        const char* key;
        Read read;
        Write write;
        Field field;  // the field behind the property
    };
    const Property moveSpeed{"MoveSpeed", [](DataBaseValues& v) { return v.moveSpeed(); },
                             [](DataBaseValues& v, float x) { v.SetMoveSpeed(x); },
                             [](DataBaseValues& v) { return v.m_MoveSpeed; }};
    const Property sensivity{"Sensivity", [](DataBaseValues& v) { return v.sensivity(); },
                             [](DataBaseValues& v, float x) { v.SetSensivity(x); },
                             [](DataBaseValues& v) {
                                 // Fields are not virtual: v.m_Sensivity alone would read the base
                                 // field, 1 as shipped, while the variant's property works on its
                                 // own field, 2 as shipped.
                                 auto* custom = dynamic_cast<CustomData*>(&v);
                                 return custom ? custom->m_Sensivity : v.m_Sensivity;
                             }};
    struct Case {
        const char* name;
        const char* asset;
        // Held by reference, so moveSpeed and sensivity have to be declared before the table and
        // outlive it.
        const Property& property;
        std::optional<float> storedBefore;
        std::optional<float> written;
        float read;                       // what the property answers afterwards
        std::optional<float> storedAfter;  // nullopt: the key is absent
    } cases[] = {
        {"variant, nothing stored: the field", "data/legacy/custom_data.json", moveSpeed, {}, {}, 2.0f, {}},
        {"variant, stored value wins and lands in the field", "data/legacy/custom_data.json", moveSpeed, 7.5f, {},
         7.5f, 7.5f},
        {"variant, a write is stored", "data/legacy/custom_data.json", moveSpeed, {}, 3.0f, 3.0f, 3.0f},
        {"variant, a write replaces what was stored", "data/legacy/custom_data.json", moveSpeed, 7.5f, 0.5f, 0.5f,
         0.5f},
        {"variant sensitivity, nothing stored: its own field", "data/legacy/custom_data.json", sensivity, {}, {}, 2.0f,
         {}},
        {"variant sensitivity, stored", "data/legacy/custom_data.json", sensivity, 1.25f, {}, 1.25f, 1.25f},
        {"variant sensitivity, written", "data/legacy/custom_data.json", sensivity, {}, 4.0f, 4.0f, 4.0f},
        {"plain asset ignores the store", "data/legacy/controller_values.json", moveSpeed, 7.5f, {}, 2.0f, 7.5f},
        {"plain asset writes only its field", "data/legacy/controller_values.json", sensivity, {}, 3.0f, 3.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture and so one store. Without this, the 4.0 stored by "variant
        // sensitivity, written" would still be there in the last case, which expects the key to be
        // absent.
        settings.DeleteAll();
        engine::Engine running{engine::EngineConfig{SNAPJAW_ASSETS}};  // assets as shipped
        DataBaseValues* values = Load<DataBaseValues>(running, c.asset);
        ASSERT_NE(values, nullptr);
        // Stored first, written second, so a write meets an existing value: with 7.5 stored and
        // 0.5 written, the property, the field and the store must all end at 0.5.
        if (c.storedBefore) engine::StoredSettings::SetFloat(c.property.key, *c.storedBefore);
        if (c.written) c.property.write(*values, *c.written);
        EXPECT_FLOAT_EQ(c.property.read(*values), c.read);
        // Checked after the read on purpose. The variant copies a stored value into its field when
        // it is read, so with 7.5 stored the field still holds the shipped 2 until the line above
        // has run.
        EXPECT_FLOAT_EQ(c.property.field(*values), c.read) << "the field holds what was read";
        EXPECT_EQ(engine::StoredSettings::HasKey(c.property.key), c.storedAfter.has_value());
        if (c.storedAfter) {
            EXPECT_FLOAT_EQ(engine::StoredSettings::GetFloat(c.property.key), *c.storedAfter);
        }
    }
}

TEST_F(CustomDataTest, AWriteOutlivesTheAssetThatMadeIt) {
    {
        // The inner block destroys this engine and its assets before the next engine exists, so
        // the values found later can only have come through the fixture's store.
        engine::Engine first{engine::EngineConfig{SNAPJAW_ASSETS}};
        CustomData* values = Load<CustomData>(first, "data/legacy/custom_data.json");
        ASSERT_NE(values, nullptr);
        values->SetMoveSpeed(6.0f);
        values->SetSensivity(0.75f);
    }
    engine::Engine next{engine::EngineConfig{SNAPJAW_ASSETS}};  // a new run: the asset as shipped
    CustomData* values = Load<CustomData>(next, "data/legacy/custom_data.json");
    ASSERT_NE(values, nullptr);
    // The field comes before the property: calling moveSpeed() copies the stored 6 into
    // m_MoveSpeed, and the shipped 2 could no longer be seen.
    EXPECT_FLOAT_EQ(values->m_MoveSpeed, 2.0f);
    EXPECT_FLOAT_EQ(values->moveSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(values->sensivity(), 0.75f);
}

}  // namespace
}  // namespace legacytest
