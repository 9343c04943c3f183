/*
 * Checks when haptic calls reach the device and what they leave in the trace. Settings, backend
 * and trace are static state, so each case installs its own through HapticsScope, makes calls by
 * name and compares the trace lines with the pulses a recording device saw. A pulse fires only on
 * a mobile backend with "Vibrate" stored as 1, but it is traced either way.
 */
#include "platform/packages/haptics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/trace.h"
#include "platform/store/memory_settings.h"
#include "platform/store/stored_settings.h"
#include "tests/support/game_services.h"

namespace engine {
namespace {

/// Settings, backend and trace in place for one case.
class HapticsScope {
public:
    explicit HapticsScope(HapticsBackend* backend) : trace(std::tmpfile()) {
        StoredSettings::Use(&settings);
        Haptics::Use(backend);
        Trace::Open(trace);
    }
    // The trace is detached before its file is closed, and the settings are detached before the
    // member they point to is destroyed.
    ~HapticsScope() {
        Trace::Open(nullptr);
        std::fclose(trace);
        Haptics::Use(nullptr);
        StoredSettings::Use(nullptr);
    }
    // Keeps only the operation and whether it fired, so that lines can be compared whole without
    // the fields that vary.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        for (const nlohmann::json& line : testsupport::ReadTrace(trace)) {
            EXPECT_EQ(line["k"], "haptic");
            lines.push_back({{"op", line["op"]}, {"fired", line["fired"]}});
        }
        return lines;
    }

private:
    MemorySettings settings;
    std::FILE* trace;
};

// Takes the name the trace uses for the operation; an unknown name does nothing.
void Call(const std::string& op) {
    if (op == "init") Haptics::Init();
    if (op == "pop") Haptics::Pop();
    if (op == "peek") Haptics::Peek();
    if (op == "nope") Haptics::Nope();
}

TEST(Haptics, PulsesFireOnlyOnAPhoneWithVibrationOn) {
    struct Case {
        const char* name;
        bool mobile;
        std::optional<int> vibrate;  // nullopt: never stored
        bool fired;
    };
    const std::vector<Case> cases = {
        {"phone, vibration on", true, 1, true},
        {"phone, vibration off", true, 0, false},
        {"phone, setting never stored", true, std::nullopt, false},
        {"phone, a value other than 1", true, 2, false},
        {"desktop, vibration on", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHaptics device(c.mobile);
        // A new scope for each case starts with empty settings, which the "never stored" case
        // relies on. Being declared after the device, it is destroyed first and takes the backend
        // out of use while the device still exists.
        HapticsScope scope(&device);
        if (c.vibrate) StoredSettings::SetInt("Vibrate", *c.vibrate);
        for (const char* op : {"pop", "peek", "nope"}) Call(op);

        EXPECT_EQ(scope.Lines(), (std::vector<nlohmann::json>{{{"op", "pop"}, {"fired", c.fired}},
                                                               {{"op", "peek"}, {"fired", c.fired}},
                                                               {{"op", "nope"}, {"fired", c.fired}}}));
        if (c.fired)
            EXPECT_EQ(device.pulses, (std::vector<HapticPulse>{HapticPulse::Pop, HapticPulse::Peek, HapticPulse::Nope}));
        else
            EXPECT_TRUE(device.pulses.empty());
    }
}

TEST(Haptics, InitialisesThePhoneOnlyAndTheDesktopNeverFires) {
    RecordingHaptics phone(true);
    {
        // The inner block ends this scope before the next begins; if they overlapped, the
        // destructor of one would clear the statics the other had installed.
        HapticsScope scope(&phone);
        Haptics::Init();
        Haptics::Init();
        // Repeated calls are passed on each time, and they fire although "Vibrate" was never
        // stored.
        EXPECT_EQ(phone.initialised, 2);
        EXPECT_EQ(scope.Lines(), (std::vector<nlohmann::json>{{{"op", "init"}, {"fired", true}},
                                                               {{"op", "init"}, {"fired", true}}}));
    }
    HapticsScope scope(nullptr);  // the desktop backend
    StoredSettings::SetInt("Vibrate", 1);
    EXPECT_FALSE(Haptics::Backend().IsMobile());
    for (const char* op : {"init", "pop", "peek", "nope"}) Call(op);
    for (const nlohmann::json& line : scope.Lines()) EXPECT_EQ(line["fired"], false) << line;
    EXPECT_EQ(phone.initialised, 2) << "the phone backend is no longer in use";
}

TEST(Haptics, PulsePatternsInMilliseconds) {
    auto millis = [](HapticPulse pulse) {
        HapticPattern pattern = PatternOf(pulse);
        // Only the first `count` entries belong to the pattern: two for Pop, four for Nope.
        return std::vector<int>(pattern.millis.begin(), pattern.millis.begin() + pattern.count);
    };
    EXPECT_EQ(millis(HapticPulse::Pop), (std::vector<int>{0, 50}));
    EXPECT_EQ(millis(HapticPulse::Peek), (std::vector<int>{0, 100}));
    EXPECT_EQ(millis(HapticPulse::Nope), (std::vector<int>{0, 50, 50, 50}));
}

}  // namespace
}  // namespace engine
