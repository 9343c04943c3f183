#pragma once
// The payload of a DataEvent, copied for every listener it is handed to.
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace Quorvel::EventSystem {

struct DataContainer {
    /// The object the event is about.
    engine::Ref<engine::GameObject> obj;
    /// A count: the crocodile's level, or a number of hits.
    std::int32_t hitCount = 0;
    /// Free text.
    std::string damage;
    /// A clip for listeners to play.
    engine::Ref<engine::AudioClip> sfx;

    void SetData(engine::GameObject* obj, std::int32_t hitCount, std::string damage, engine::AudioClip* sfx);
};

}  // namespace Quorvel::EventSystem
