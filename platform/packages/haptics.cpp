/*
 * Sends pulses and initialisation to the selected backend, which is the built-in desktop one until
 * Use picks another. Init and the three pulses end in a trace entry whether or not the device was
 * reached, so a skipped pulse can be seen too.
 */
#include "platform/packages/haptics.h"

#include "platform/core/trace.h"
#include "platform/store/stored_settings.h"

namespace engine {
namespace {

DesktopHaptics desktop;
HapticsBackend* current = &desktop;

void TraceCall(const char* op, bool fired) {
    if (Trace::enabled()) Trace::Write("haptic", {{"op", op}, {"fired", fired}});
}

void Pulse(HapticPulse pulse, const char* op) {
    // The setting is asked for at each pulse, and only when the backend is mobile.
    const bool fired = current->IsMobile() && StoredSettings::GetInt("Vibrate") == 1;
    if (fired) current->Vibrate(pulse, PatternOf(pulse));
    TraceCall(op, fired);
}

}  // namespace

HapticPattern PatternOf(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Pop: return {{0, 50}, 2};
        case HapticPulse::Peek: return {{0, 100}, 2};
        case HapticPulse::Nope: return {{0, 50, 50, 50}, 4};
    }
    return {};
}

void Haptics::Use(HapticsBackend* backend) { current = backend ? backend : &desktop; }

HapticsBackend& Haptics::Backend() { return *current; }

void Haptics::Init() {
    const bool fired = current->IsMobile();
    if (fired) current->Initialise();
    TraceCall("init", fired);
}

void Haptics::Pop() { Pulse(HapticPulse::Pop, "pop"); }
void Haptics::Peek() { Pulse(HapticPulse::Peek, "peek"); }
void Haptics::Nope() { Pulse(HapticPulse::Nope, "nope"); }

}  // namespace engine
