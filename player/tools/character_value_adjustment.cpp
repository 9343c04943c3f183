/*
 * Copies two steering values from the character controller into text fields at creation; SetValues
 * parses the texts and writes back those that hold a number. Each field is handled on its own, so
 * a bad text in one does not stop the other, and an unset field is skipped. The current value is
 * fetched before parsing, so a failed parse has something to show again.
 */
#include "player/tools/character_value_adjustment.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace {
const bool registered = (engine::RegisterType<CharacterValueAdjustment>("CharacterValueAdjustment")
                             .Field("characterController", &CharacterValueAdjustment::characterController)
                             .Field("runnerSensi", &CharacterValueAdjustment::runnerSensi)
                             .Field("FreeplaySensi", &CharacterValueAdjustment::FreeplaySensi)
                             .Field("splineSpeed", &CharacterValueAdjustment::splineSpeed)
                             .Method("SetValues", &CharacterValueAdjustment::SetValues),
                         true);

std::string Show(float value) {
    char text[32];
    // %g keeps six significant digits: 0.1234567 shows as 0.123457, so applying an unedited field
    // can round the value slightly.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// The whole text, blanks around it allowed, as a finite number.
bool ParseFloat(const std::string& text, float& out) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin == end) return false;
    const std::string number = text.substr(begin, end - begin);
    char* stop = nullptr;
    // strtof sets errno on a range error but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const float value = std::strtof(number.c_str(), &stop);
    // The stop check rejects trailing text such as "12abc", ERANGE catches 1e50, and isfinite
    // catches "inf" and "nan", which strtof accepts.
    if (stop != number.c_str() + number.size() || errno == ERANGE || !std::isfinite(value)) return false;
    // Written only on success; Read relies on this to show the old value after a failure.
    out = value;
    return true;
}
}  // namespace

void CharacterValueAdjustment::Awake() {
    if (!characterController) return;
    if (FreeplaySensi) FreeplaySensi->SetText(Show(characterController->RotationSpeed()));
    if (runnerSensi) runnerSensi->SetText(Show(characterController->DragSensitivity()));
}

bool CharacterValueAdjustment::Read(engine::InputField& field, const char* fieldName, const char* what,
                                    float& value) const {
    if (ParseFloat(field.text(), value)) return true;
    engine::Log::Error(gameObject().Path() + ": " + fieldName + " holds \"" + field.text() +
                       "\", not a number; the " + what + " stays " + Show(value));
    field.SetText(Show(value));
    return false;
}

void CharacterValueAdjustment::SetValues() {
    if (!characterController) return;
    if (FreeplaySensi) {
        float rate = characterController->RotationSpeed();
        if (Read(*FreeplaySensi, "FreeplaySensi", "turning rate", rate)) characterController->SetRotationSpeed(rate);
    }
    if (runnerSensi) {
        float sensitivity = characterController->DragSensitivity();
        if (Read(*runnerSensi, "runnerSensi", "drag sensitivity", sensitivity))
            characterController->SetDragSensitivity(sensitivity);
    }
}
