/*
 * Drives the level sign of an animal: it turns the sign once in Awake, then changes text, colour
 * and visibility when called. The colour depends on two mode flags, and CheckFields reports
 * missing pictures only for the mode in use. Unset references are skipped, so an incomplete sign
 * shows less but the calls still work.
 */
#include "track/animals/animal_level_canvas.h"

#include <string>

#include "game_flow/refrence_manager.h"
#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"

namespace {
const engine::Color kEatable(0, 1, 0, 1);
const engine::Color kTooStrong(1, 0, 0, 1);

const bool registered = (engine::RegisterType<AnimalLevelCanvas>("AnimalLevelCanvas")
                             .Base<GameBehaviour>()
                             .Field("useMiltiColorImmages", &AnimalLevelCanvas::useMiltiColorImmages)
                             .Field("redImage", &AnimalLevelCanvas::redImage)
                             .Field("greenImage", &AnimalLevelCanvas::greenImage)
                             .Field("warningIcon", &AnimalLevelCanvas::warningIcon)
                             .Field("useSingleColorImmage", &AnimalLevelCanvas::useSingleColorImmage)
                             .Field("signalImage", &AnimalLevelCanvas::signalImage)
                             .Field("canvas", &AnimalLevelCanvas::canvas)
                             .Field("levelText", &AnimalLevelCanvas::levelText),
                         true);

// The null check sits here so that callers can pass optional objects such as the warning icon
// directly.
void Show(const engine::Ref<engine::GameObject>& object, bool state) {
    if (object) object->SetActive(state);
}
}  // namespace

void AnimalLevelCanvas::Awake() {
    // Needs the registry and its main camera to be there already; without them, or without a
    // canvas, the sign keeps the rotation it was created with.
    RefrenceManager* registry = RefrenceManager::instance.Get();
    engine::Camera* camera = registry ? registry->mainCam.Get() : nullptr;
    if (!canvas || !camera) return;
    // A canvas shows its face along its forward axis turned away from the
    // viewer: looking the way the camera looks at it reads left to right.
    engine::Transform& sign = canvas->transform();
    const engine::Vector3 away = sign.position() - camera->transform().position();
    // A sign at the camera's own position gives no direction to look along. The limit is on the
    // squared length, so 1e-8 means a distance of 0.0001.
    if (away.sqrMagnitude() > 1e-8f) sign.SetRotation(engine::Quaternion::LookRotation(away));
}

void AnimalLevelCanvas::UpdateImage(bool state) {
    // This mode wins when both flags are set. It also switches the warning icon, which the tinted
    // mode leaves alone.
    if (useMiltiColorImmages) {
        Show(greenImage, state);
        Show(redImage, !state);
        Show(warningIcon, !state);
    } else if (useSingleColorImmage) {
        if (signalImage) signalImage->SetColor(state ? kEatable : kTooStrong);
    }
}

void AnimalLevelCanvas::Warning(bool state) { Show(warningIcon, state); }

void AnimalLevelCanvas::UpdateText(std::int32_t level) {
    if (levelText) levelText->SetText("lvl " + std::to_string(level));
}

void AnimalLevelCanvas::DisableLevelCanvas() { Show(canvas, false); }

// The warning icon is optional and not reported. With both flags set, `signalImage` is not checked
// either, matching the order in UpdateImage.
void AnimalLevelCanvas::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!canvas) faults.push_back({"canvas", "is not set; the sign has no root"});
    if (!levelText) faults.push_back({"levelText", "is not set; the sign cannot show the level"});
    if (useMiltiColorImmages) {
        if (!redImage) faults.push_back({"redImage", "is not set, and the two-picture sign needs it"});
        if (!greenImage) faults.push_back({"greenImage", "is not set, and the two-picture sign needs it"});
    } else if (useSingleColorImmage && !signalImage) {
        faults.push_back({"signalImage", "is not set, and the tinted sign needs it"});
    }
}
