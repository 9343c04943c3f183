#pragma once
// The "lvl N" sign over an animal: a world-space canvas turned once, on
// creation, to face the main camera (its face toward the camera, so the
// text reads left to right), green when the crocodile can eat the animal and
// red with a warning mark when it is too strong. Two modes: a green and a
// red picture shown in turn (`useMiltiColorImmages`), or one picture tinted
// (`useSingleColorImmage`); with neither, the colour never changes.
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "utilities/base/game_behaviour.h"

class AnimalLevelCanvas : public GameBehaviour {
public:
    bool useMiltiColorImmages = false;
    engine::Ref<engine::GameObject> redImage;
    engine::Ref<engine::GameObject> greenImage;
    /// May be unset.
    engine::Ref<engine::GameObject> warningIcon;
    bool useSingleColorImmage = false;
    engine::Ref<engine::Image> signalImage;
    /// The sign's root: turned to the camera, hidden once the animal is eaten.
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Text> levelText;

    /// Green (`state` true: eatable) or red, by the sign's mode.
    void UpdateImage(bool state);
    /// Shows or hides the warning mark, when there is one.
    void Warning(bool state);
    /// "lvl " and the level.
    void UpdateText(std::int32_t level);
    void DisableLevelCanvas();

    void Awake() override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;
};
