/*
 * Links a controller asset on first use and answers lookups on the linked graph. The registered
 * sections hold raw JSON until graph() hands them to ReadController, which fills the graph; the
 * problems found go to the running engine's assets or, without an engine, to the log. Behaviour
 * instances are copied from a prototype, a new one for each Instantiate() call.
 */
#include "platform/anim/animator_controller.h"

#include <cstdint>

#include "platform/anim/controller_reader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

const bool registered = (RegisterType<AnimatorController>("AnimatorController")
                             .Field("parameters", &AnimatorController::parameters)
                             .Field("clips", &AnimatorController::clips)
                             .Field("layers", &AnimatorController::layers),
                         true);

}  // namespace

int AnimatorNameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 positive; a signed char would be sign-extended and flip
        // the upper bits, so ids would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

std::unique_ptr<StateMachineBehaviour> BehaviourAttachment::Instantiate() const {
    std::unique_ptr<StateMachineBehaviour> instance = kind->make();
    CopyContext context;
    // An identity remap: an object handed to it comes back unchanged instead of being swapped for
    // a copy.
    context.remap = [](Object* object) { return object; };
    CopyRecord(*type, kind->self(prototype.get()), kind->self(instance.get()), context);
    return instance;
}

int AnimatorGraph::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

const AnimationClip* AnimatorGraph::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

const AnimatorGraph& AnimatorController::graph() {
    if (linked) return *linked;
    // Stored before reading, so later calls return this graph even when parts were bad, and the
    // problems are reported once.
    linked = std::make_unique<AnimatorGraph>();
    std::vector<DataError> problems =
        ReadController(path().empty() ? "(controller made in code)" : path(), parameters, clips, layers, *linked);
    if (Engine* running = Engine::Current()) {
        running->assets().Report(problems);
    } else {
        for (const DataError& problem : problems) Log::Error(problem.Text());
    }
    return *linked;
}

}  // namespace engine
