/*
 * Pins down how DataConverter writes values as text, reads integers from text and keeps a
 * first-time flag in the stored settings. Unreadable text or a missing label must log one error
 * and carry on. Only the label test starts an engine, because it needs a component on an object.
 */
#include "utilities/prefs/data_converter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/memory_settings.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/text.h"

namespace {

using Quorvel::DataConversion::DataConverter;

TEST(DataConverterTest, TextForms) {
    EXPECT_EQ(DataConverter::ToString(12), "12");
    EXPECT_EQ(DataConverter::ToString(-7), "-7");
    // This value and the next lie outside the range of int, so narrowing on the way to text would
    // change the digits.
    EXPECT_EQ(DataConverter::ToString(std::int64_t{-9000000000}), "-9000000000");
    EXPECT_EQ(DataConverter::ToString(std::uint32_t{4000000000u}), "4000000000");
    EXPECT_EQ(DataConverter::ToString(true), "true");
    EXPECT_EQ(DataConverter::ToString(0.1f), "0.1");  // the float's own shortest form, not the double's
    EXPECT_EQ(DataConverter::ToString(0.1), "0.1");
    EXPECT_EQ(DataConverter::ToString(-2.5f), "-2.5");
    EXPECT_EQ(DataConverter::ToString(std::string("Level ")), "Level ");
    EXPECT_EQ(DataConverter::ToString("hits"), "hits");
    EXPECT_EQ(DataConverter::ToString(engine::Vector3(0, 5, -10)), "(0, 5, -10)");
    EXPECT_EQ(DataConverter::ToString(engine::Color(1, 0.5f, 0, 1)), "(1, 0.5, 0, 1)");
}

TEST(DataConverterTest, ToIntReadsDecimalIntegersAndReportsTheRest) {
    struct Case {
        std::string text;
        int value;
        bool valid;
    };
    // Outer spaces, one sign and leading zeros are accepted. Everything else gives 0 with an
    // error, including 99999999999, which does not fit an int.
    const Case cases[] = {
        {"42", 42, true},      {" -7 ", -7, true},    {"+5", 5, true},
        {"007", 7, true},      {"+-5", 0, false},     {"12a", 0, false},
        {"", 0, false},        {"-", 0, false},       {"0x10", 0, false},
        {"1.5", 0, false},     {"99999999999", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        // A new capture for each case keeps errors of earlier cases out of the count.
        engine::LogCapture log;
        EXPECT_EQ(DataConverter::ToInt(c.text), c.value);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.valid ? 0 : 1);
    }
    EXPECT_EQ(DataConverter::ToInt(17), 17);
}

TEST(DataConverterTest, WritesTheTextIntoALabel) {
    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
    auto* label = engine::GameObject::Create("HitCount")->AddComponent<engine::Text>();
    DataConverter::ToString(label, 12);
    EXPECT_EQ(label->text(), "12");
    engine::LogCapture log;
    // The cast selects the label overload.
    DataConverter::ToString(static_cast<engine::Text*>(nullptr), 13);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(DataConverterTest, IsFirstTimeOnlyWhenTheStoredIntegerIsOne) {
    engine::MemorySettings store;
    engine::StoredSettings::Use(&store);
    // Nothing is stored yet, and a missing flag does not count as a first time.
    EXPECT_FALSE(DataConverter::IsFirstTime());
    DataConverter::SetIsFirstTime(true);
    EXPECT_EQ(engine::StoredSettings::GetInt("isFirstTime", -1), 1);
    EXPECT_TRUE(DataConverter::IsFirstTime());
    engine::StoredSettings::SetInt("isFirstTime", 2);
    EXPECT_FALSE(DataConverter::IsFirstTime());
    // The settings must let go of the local store before it is destroyed at the end of this test.
    engine::StoredSettings::Use(nullptr);
}

}  // namespace
