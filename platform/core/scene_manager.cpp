/*
 * Loads and unloads scenes for one engine, working from a build list of named entries. Requests
 * only record what was asked, except that a background load reads its file at once. The work lands
 * in Activate, which handles unloads first, then a pending direct load, and otherwise gives the
 * background build its next slice. Both kinds of load run through StartBuilding, which fills a
 * Building, and Finish, which closes the open scenes, opens the new one and wakes it. The static
 * functions at the end forward game code to the current engine and fall back to neutral results
 * when there is none.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_reader.h"
#include "platform/core/scene.h"
#include "platform/core/trace.h"

namespace engine {

namespace {
// Objects built per frame by a background load.
constexpr int kObjectsPerFrame = 64;

void TraceScene(const char* op, const std::string& name, int index) {
    if (Trace::enabled()) Trace::Write("scene", {{"op", op}, {"name", name}, {"index", index}});
}
}  // namespace

// One load between its start and its activation. A scene made in code has neither context nor
// reader, and a file that could not be read has a context but no reader, so a null reader means
// there is nothing to step. The reader is built on the context and is declared after it, so it is
// destroyed first.
struct SceneManagerState::Building {
    int index = -1;
    std::string name;
    nlohmann::json file;
    std::unique_ptr<ReadContext> context;
    std::unique_ptr<ObjectReader> reader;
    std::vector<std::unique_ptr<GameObject>> made;  // for scenes made in code
    bool finished = false;
    bool bad = false;
};

SceneManagerState::SceneManagerState(Engine& owner) : engine(owner) {}
SceneManagerState::~SceneManagerState() = default;

void SceneManagerState::SetBuildList(std::vector<SceneEntry> list) { entries = std::move(list); }

// Works on a local list and swaps it in at the end, so a failure at any entry leaves the previous
// build list untouched. Each scene file is read in full here just to learn its name.
bool SceneManagerState::LoadBuildList(const std::string& path, std::string& error) {
    nlohmann::json list;
    DataError readError;
    if (!engine.assets().ReadJson(path, list, readError)) {
        error = readError.Text();
        return false;
    }
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        error = path + ": (top): expected {\"scenes\": [scene paths]}";
        return false;
    }
    std::vector<SceneEntry> found;
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        const auto& item = list["scenes"][i];
        std::string pointer = "/scenes/" + std::to_string(i);
        if (!item.is_string()) {
            error = path + ": " + pointer + ": expected a scene path";
            return false;
        }
        std::string normalizeError;
        std::string scenePath = AssetDatabase::Normalize(item.get<std::string>(), normalizeError);
        // An empty result is how Normalize says it refused the path; the reason is then in
        // normalizeError.
        if (scenePath.empty()) {
            error = path + ": " + pointer + ": " + normalizeError;
            return false;
        }
        nlohmann::json scene;
        if (!engine.assets().ReadJson(scenePath, scene, readError)) {
            error = readError.Text();
            return false;
        }
        if (!scene.is_object() || !scene.contains("name") || !scene["name"].is_string()) {
            error = scenePath + ": /name: a scene file needs a \"name\"";
            return false;
        }
        found.push_back({scene["name"].get<std::string>(), scenePath, nullptr});
    }
    entries = std::move(found);
    return true;
}

// The first match wins, so of two entries with the same name the later one can be reached by index
// only.
int SceneManagerState::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManagerState::CheckIndex(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(entries.size())) return true;
    Log::Error("no scene with build index " + std::to_string(buildIndex) + " in the build list");
    return false;
}

// The index must have passed CheckIndex. A file that cannot be read still yields a Building,
// marked bad and finished, so the caller goes on to Finish and an empty scene opens under the
// entry's name.
bool SceneManagerState::StartBuilding(int buildIndex, std::unique_ptr<Building>& out) {
    const SceneEntry& entry = entries[buildIndex];
    auto next = std::make_unique<Building>();
    next->index = buildIndex;
    next->name = entry.name;
    TraceScene("load", entry.name, buildIndex);
    // A scene made in code is complete at once, even in a background load.
    if (entry.make) {
        next->made = entry.make();
        next->finished = true;
        out = std::move(next);
        return true;
    }
    next->context = std::make_unique<ReadContext>(entry.path, &engine.assets());
    DataError readError;
    if (!engine.assets().ReadJson(entry.path, next->file, readError)) {
        engine.assets().Report({readError});
        next->bad = true;
        next->finished = true;
        out = std::move(next);
        return true;
    }
    next->reader = std::make_unique<ObjectReader>(*next->context, engine.assets());
    if (!next->file.is_object()) {
        next->context->Error("", "expected an object with \"name\" and \"objects\"");
    } else {
        // Unknown keys are recorded as errors but do not stop the build; they make Finish return
        // false while the objects still load.
        for (auto& [key, value] : next->file.items())
            if (key != "name" && key != "objects") next->context->Error("/" + key, "unknown key \"" + key + "\"");
        if (auto it = next->file.find("objects"); it != next->file.end())
            next->reader->Begin(*it, "/objects");
    }
    out = std::move(next);
    return true;
}

bool SceneManagerState::Finish(Building& done) {
    if (done.reader) {
        // References are resolved once all objects have been built, since one may point to an
        // object that comes later in the file. The errors are counted after this step so that
        // those it adds also mark the load bad.
        done.reader->ResolveReferences(false);
        done.made = done.reader->TakeTop();
        done.bad = done.bad || !done.context->errors().empty();
        engine.assets().Report(done.context->errors());
    }
    // The old scenes go entirely before anything of the new one wakes.
    while (!engine.openScenes().empty()) {
        Scene& old = *engine.openScenes().back();
        // Name and index are copied out because the trace line is written after the scene has been
        // closed.
        std::string oldName = old.name();
        int oldIndex = old.buildIndex();
        engine.CloseScene(old);
        TraceScene("unload", oldName, oldIndex);
    }
    Scene& scene = engine.OpenScene(done.name, done.index, std::move(done.made));
    // Wake gets its own list of pointers, so hooks that add or remove roots while it runs do not
    // change the list it was given.
    std::vector<GameObject*> roots;
    for (auto& root : scene.roots()) roots.push_back(root.get());
    TraceScene("loaded", scene.name(), scene.buildIndex());
    engine.Wake(roots);
    return !done.bad;
}

bool SceneManagerState::LoadNow(int buildIndex) {
    if (!CheckIndex(buildIndex)) return false;
    std::unique_ptr<Building> now;
    StartBuilding(buildIndex, now);
    // The budget of 1 << 30 objects, about a billion, lets a single step build the whole file.
    if (now->reader) now->reader->Step(1 << 30);
    return Finish(*now);
}

bool SceneManagerState::RequestLoad(int buildIndex) {
    if (!CheckIndex(buildIndex)) return false;
    // Only one index is kept: of several requests in one frame the last one wins.
    requestedIndex = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManagerState::RequestLoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!CheckIndex(buildIndex)) {
        // A bad index gives an operation that is done from the start with progress still 0, so
        // code waiting on it does not hang.
        op->done = true;
        return op;
    }
    if (operation && !operation->done) Log::Error("a background scene load is running already; the new one replaces it");
    building.reset();
    // The file is read and parsed right here; only the making of objects is spread over later
    // frames.
    StartBuilding(buildIndex, building);
    operation = op;
    return op;
}

// Keeps the name and not the scene, so a request whose scene is gone by the end of the frame
// simply finds no match.
void SceneManagerState::RequestUnload(Scene& scene) { unloadRequests.push_back(scene.name()); }

void SceneManagerState::Activate() {
    for (const std::string& name : unloadRequests) {
        for (auto& open : engine.openScenes()) {
            if (open->name() != name) continue;
            int index = open->buildIndex();
            engine.CloseScene(*open);
            TraceScene("unload", name, index);
            // Closing a scene changes the list being walked, so the loop must end here. One
            // request closes one scene, even if several share the name.
            break;
        }
    }
    unloadRequests.clear();

    if (requestedIndex >= 0) {
        int index = requestedIndex;
        // Cleared before loading, because hooks of the new scene may ask for another load; that
        // request then survives and is served at the next Activate.
        requestedIndex = -1;
        LoadNow(index);
        // A background build gets no slice in a frame with a direct load, but it is kept and goes
        // on in the next one.
        return;
    }
    if (!building) return;
    if (!building->finished) building->finished = !building->reader || building->reader->Step(kObjectsPerFrame);
    float built = building->finished ? 1.0f : (building->reader ? building->reader->Progress() : 1.0f);
    // Building fills the first 0.9 of the progress: half built shows 0.45, fully built 0.9. The
    // rest is added only after activation.
    operation->progressValue = std::min(0.9f, 0.9f * built);
    if (!building->finished || !operation->allowSceneActivation) return;
    // Both are taken out of the members first, since hooks run by Finish may start another
    // background load, which sets building and operation anew.
    std::unique_ptr<Building> ready = std::move(building);
    std::shared_ptr<AsyncOperation> op = operation;
    Finish(*ready);
    op->progressValue = 1.0f;
    // Set after Finish, so whoever sees the operation done also finds the new scene open. It says
    // that the load ended, not that the file was free of errors.
    op->done = true;
}

// --- facade ----------------------------------------------------------------------

namespace {
SceneManagerState* State() {
    Engine* engine = Engine::Current();
    return engine ? &engine->scenes() : nullptr;
}

// Uses State() unchecked, so callers must first make sure that an engine is running.
int IndexOrReport(const std::string& name) {
    int index = State()->IndexOf(name);
    if (index < 0) Log::Error("no scene named \"" + name + "\" in the build list");
    return index;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    if (State()) State()->RequestLoad(buildIndex);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!State()) return;
    int index = IndexOrReport(name);
    if (index >= 0) State()->RequestLoad(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return State() ? State()->RequestLoadAsync(buildIndex) : std::make_shared<AsyncOperation>();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!State()) return std::make_shared<AsyncOperation>();
    int index = IndexOrReport(name);
    if (index < 0) {
        auto none = std::make_shared<AsyncOperation>();
        none->done = true;
        return none;
    }
    return State()->RequestLoadAsync(index);
}

void SceneManager::UnloadSceneAsync(const std::string& name) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // Looks up the scene now to report an unknown name at once; the scene itself stays open until
    // Activate.
    for (auto& open : engine->openScenes())
        if (open->name() == name) {
            engine->scenes().RequestUnload(*open);
            return;
        }
    Log::Error("no open scene named \"" + name + "\" to unload");
}

Scene* SceneManager::GetActiveScene() {
    Engine* engine = Engine::Current();
    return engine ? engine->activeScene() : nullptr;
}

int SceneManager::sceneCount() {
    Engine* engine = Engine::Current();
    return engine ? static_cast<int>(engine->openScenes().size()) : 0;
}

int SceneManager::sceneCountInBuildSettings() {
    return State() ? static_cast<int>(State()->buildList().size()) : 0;
}

}  // namespace engine
