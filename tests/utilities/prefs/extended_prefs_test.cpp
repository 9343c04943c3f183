/*
 * Checks that ExtendedPrefs writes vectors, colours, numbers, lists and registered objects to
 * StoredSettings and reads the same values back. The fixture puts an in-memory store behind the
 * settings for the length of each test. A getter falls back to its default when the key is
 * missing, holds another type or holds text that does not fit. Several tests read or plant raw
 * stored values, which ties them to the stored form as well as to the getters.
 */
#include "utilities/prefs/extended_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/store/memory_settings.h"
#include "platform/store/stored_settings.h"

namespace {

using engine::Color;
using engine::Quaternion;
using engine::StoredSettings;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using Quorvel::Prefs::ExtendedPrefs;

// Its initial values differ in every field from those the round trip writes, so a field that is
// not restored shows up. They are also what a failed or missing read returns.
struct TestLoadout {
    int level = 1;
    float speed = 2.5f;
    std::string skin = "green";
    Vector3 offset{0, 1, 0};
    std::vector<int> unlocked;
};

// Registered during static initialisation, before any test stores or reads this type. The names
// given here are the field names used in stored text such as {"level": "high"}.
const bool registered = (engine::RegisterType<TestLoadout>("TestPrefsLoadout")
                             .Field("level", &TestLoadout::level)
                             .Field("speed", &TestLoadout::speed)
                             .Field("skin", &TestLoadout::skin)
                             .Field("offset", &TestLoadout::offset)
                             .Field("unlocked", &TestLoadout::unlocked),
                         true);

class ExtendedPrefsTest : public ::testing::Test {
protected:
    // The store member already exists when this body runs, and the destructor body detaches it
    // before it is destroyed, so the settings do not point at a dead store.
    ExtendedPrefsTest() { StoredSettings::Use(&store); }
    ~ExtendedPrefsTest() override { StoredSettings::Use(nullptr); }
    engine::MemorySettings store;
};

// Bit for bit, except that any NaN matches any NaN.
bool SameBits(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(ExtendedPrefsTest, ValuesReadBackUnchanged) {
    // Values that a text form easily damages: negative zero can lose its sign, the smallest
    // denormal can become zero, and infinity and NaN have no JSON number. Plain equality would
    // miss the lost sign and reject NaN, hence the bit comparison.
    const float tricky[] = {0.1f,
                            -0.0f,
                            1e-38f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            16777217.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float f : tricky) {
        SCOPED_TRACE(f);
        ExtendedPrefs::SetVector4("v4", {f, -f, f / 3, 1});
        // The default of nines differs from what was stored, at the least in w, so falling back
        // cannot pass for a successful read.
        Vector4 v = ExtendedPrefs::GetVector4("v4", {9, 9, 9, 9});
        EXPECT_TRUE(SameBits(v.x, f) && SameBits(v.y, -f) && SameBits(v.z, f / 3) && v.w == 1.0f);
        ExtendedPrefs::Set("f", f);
        EXPECT_TRUE(SameBits(ExtendedPrefs::Get("f", 5.0f), f));
    }

    ExtendedPrefs::SetVector2("v2", {0.3f, -7});
    // Exact equality is intended here and below: a stored float must come back as the same float,
    // not a near one.
    EXPECT_EQ(ExtendedPrefs::GetVector2("v2").x, 0.3f);
    ExtendedPrefs::SetColor("c", {0.2f, 0.4f, 0.6f, 0.8f});
    Color c = ExtendedPrefs::GetColor("c");
    EXPECT_TRUE(c.r == 0.2f && c.g == 0.4f && c.b == 0.6f && c.a == 0.8f);
    const Quaternion turn = Quaternion::Euler(10, 20, 30);
    ExtendedPrefs::SetQuaternion("q", turn);
    Quaternion q = ExtendedPrefs::GetQuaternion("q");
    EXPECT_TRUE(q.x == turn.x && q.y == turn.y && q.z == turn.z && q.w == turn.w);

    ExtendedPrefs::SetList<Vector3>("path", {{1, 2, 3}, {-4, 5.5f, 0}});
    EXPECT_EQ(ExtendedPrefs::GetList<Vector3>("path"), (std::vector<Vector3>{{1, 2, 3}, {-4, 5.5f, 0}}));
    ExtendedPrefs::SetList<std::string>("names", {"a", "b\"c"});
    EXPECT_EQ(ExtendedPrefs::GetList<std::string>("names"), (std::vector<std::string>{"a", "b\"c"}));
    // A list is stored as an object with the single field "list", and quotes inside strings are
    // escaped. Changing this form would make lists that are already stored unreadable.
    EXPECT_EQ(StoredSettings::GetString("names"), R"({"list":["a","b\"c"]})");

    TestLoadout loadout;
    loadout.level = 7;
    loadout.speed = 0.1f;
    loadout.skin = "gold";
    loadout.offset = {1, 2, 3};
    loadout.unlocked = {2, 4};
    ExtendedPrefs::SetObject("loadout", loadout);
    TestLoadout back = ExtendedPrefs::GetObject<TestLoadout>("loadout");
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(back.speed, 0.1f);
    EXPECT_EQ(back.skin, "gold");
    EXPECT_EQ(back.offset, Vector3(1, 2, 3));
    EXPECT_EQ(back.unlocked, (std::vector<int>{2, 4}));
}

TEST_F(ExtendedPrefsTest, MissingKeysGiveTheDefaultAndStoreNothing) {
    EXPECT_EQ(ExtendedPrefs::GetVector3("camDis", {0, 5, -10}), Vector3(0, 5, -10));
    // Reading with a default must not write that default, or a later change of default would have
    // no effect.
    EXPECT_FALSE(StoredSettings::HasKey("camDis"));
    ExtendedPrefs::SetVector3("camDis", {0, 6, -12});
    // Once a value is stored it wins over whatever default the caller passes.
    EXPECT_EQ(ExtendedPrefs::GetVector3("camDis", {0, 5, -10}), Vector3(0, 6, -12));
    EXPECT_EQ(ExtendedPrefs::GetVector3("camDis"), Vector3(0, 6, -12));

    EXPECT_EQ(ExtendedPrefs::GetVector2("none"), Vector2(0, 0));
    EXPECT_EQ(ExtendedPrefs::GetVector4("none"), Vector4(0, 0, 0, 0));
    // The default is the identity rotation, not four zeros.
    EXPECT_EQ(ExtendedPrefs::GetQuaternion("none"), Quaternion::identity());
    Color c = ExtendedPrefs::GetColor("none");
    EXPECT_TRUE(c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0);  // alpha 0 too
    EXPECT_TRUE(ExtendedPrefs::GetList<int>("none").empty());
    EXPECT_EQ(ExtendedPrefs::GetList<int>("none", {3, 1}), (std::vector<int>{3, 1}));
    // A missing object is returned as a default-constructed one, so its own initial values apply.
    EXPECT_EQ(ExtendedPrefs::GetObject<TestLoadout>("none").skin, "green");
    EXPECT_FALSE(StoredSettings::HasKey("none"));
}

TEST_F(ExtendedPrefsTest, BooleansAreTheIntegersOneAndZero) {
    EXPECT_FALSE(ExtendedPrefs::GetBool("flag"));
    EXPECT_TRUE(ExtendedPrefs::GetBool("flag", true));
    ExtendedPrefs::SetBool("flag", true);
    EXPECT_EQ(StoredSettings::GetInt("flag", -1), 1);
    EXPECT_TRUE(ExtendedPrefs::GetBool("flag"));
    ExtendedPrefs::SetBool("flag", false);
    EXPECT_EQ(StoredSettings::GetInt("flag", -1), 0);
    StoredSettings::SetInt("flag", 2);
    // The key exists, so the default of true is not used; 1 alone reads as true, and 2 is
    // therefore false.
    EXPECT_FALSE(ExtendedPrefs::GetBool("flag", true));
}

TEST_F(ExtendedPrefsTest, BadStoredTextGivesTheDefaultWithOneErrorLine) {
    struct Case {
        const char* stored;
        std::function<bool()> readsDefault;
    };
    // Not the zero vector, so returning the type's own default instead of the caller's would fail.
    const Vector3 fallback(0, 5, -10);
    auto vector3 = [&] { return ExtendedPrefs::GetVector3("bad", fallback) == fallback; };
    auto list = [] { return ExtendedPrefs::GetList<int>("bad", {8}) == std::vector<int>{8}; };
    auto record = [] { return ExtendedPrefs::GetObject<TestLoadout>("bad").level == 1; };
    auto number = [] { return ExtendedPrefs::Get("bad", 4.5f) == 4.5f; };
    // A value is taken whole or not at all. A missing z, a quoted number or an array in place of
    // an object rejects the vector; one element that is no int, such as 1.5 or 99999999999,
    // rejects the whole list; an unknown field rejects the record.
    const Case cases[] = {
        {"", vector3},
        {"not json", vector3},
        {"{\"x\": 1, \"y\": 2", vector3},
        {"{\"x\": 1, \"y\": 2}", vector3},
        {"{\"x\": 1, \"y\": \"2\", \"z\": 3}", vector3},
        {"[0, 6, -12]", vector3},
        {"null", vector3},
        {"{\"list\": 5}", list},
        {"{\"list\": [1, \"two\"]}", list},
        {"{\"items\": [1]}", list},
        {"{\"list\": [1.5]}", list},
        {"{\"list\": [99999999999]}", list},
        {"{\"level\": \"high\"}", record},
        {"{\"nosuchfield\": 1}", record},
        {"[1]", record},
        {"true", number},
        {"\"Infinityx\"", number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoredSettings::SetString("bad", c.stored);
        // Capturing starts after the write, so the single line counted comes from the read. It
        // must quote the key, which tells whoever reads the log which entry is bad.
        engine::LogCapture log;
        EXPECT_TRUE(c.readsDefault());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("\"bad\""), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(ExtendedPrefsTest, ValueStoredWithAnotherTypeGivesTheDefault) {
    // The vector getter meets an integer under its key and must treat it as unusable; this test
    // asserts nothing about logging.
    StoredSettings::SetInt("camDis", 3);
    EXPECT_EQ(ExtendedPrefs::GetVector3("camDis", {1, 2, 3}), Vector3(1, 2, 3));
}

}  // namespace
