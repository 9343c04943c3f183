#pragma once
// Haptic pulses on the phone's vibration motor. The game initialises the
// service once per registry and asks for three pulses: pop (50 ms), peek
// (100 ms) and nope (0, 50, 50, 50 ms). A pulse fires only on a mobile
// platform while the stored setting "Vibrate" is 1. Every call is traced as
// {"k": "haptic", "op": "init|pop|peek|nope", "fired": bool}.
// Main thread only.
#include <array>
#include <vector>

namespace engine {

enum class HapticPulse { Pop, Peek, Nope };

/// Milliseconds alternating pause and vibration, starting with a pause;
/// played once.
struct HapticPattern {
    std::array<int, 4> millis{};
    int count = 0;
};

HapticPattern PatternOf(HapticPulse pulse);

/// The device side. Desktop builds never vibrate.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    /// A phone whose motor the game drives.
    virtual bool IsMobile() const = 0;
    /// Prepares the motor; called by Haptics::Init on a mobile platform only.
    virtual void Initialise() = 0;
    /// Called only on a mobile platform with vibration switched on.
    virtual void Vibrate(HapticPulse pulse, const HapticPattern& pattern) = 0;
};

class DesktopHaptics final : public HapticsBackend {
public:
    bool IsMobile() const override { return false; }
    void Initialise() override {}
    void Vibrate(HapticPulse, const HapticPattern&) override {}
};

/// Keeps what reached the device, for tests.
class RecordingHaptics final : public HapticsBackend {
public:
    explicit RecordingHaptics(bool isMobile = true) : mobile(isMobile) {}
    bool IsMobile() const override { return mobile; }
    void Initialise() override { ++initialised; }
    void Vibrate(HapticPulse pulse, const HapticPattern& pattern) override {
        pulses.push_back(pulse);
        patterns.push_back(pattern);
    }

    bool mobile;
    int initialised = 0;
    std::vector<HapticPulse> pulses;
    std::vector<HapticPattern> patterns;
};

class Haptics {
public:
    Haptics() = delete;

    /// Not owning; the backend must outlive its use. nullptr selects the
    /// desktop backend.
    static void Use(HapticsBackend* backend);
    static HapticsBackend& Backend();

    /// Traced as fired when a mobile backend was initialised.
    static void Init();
    static void Pop();
    static void Peek();
    static void Nope();
};

}  // namespace engine
