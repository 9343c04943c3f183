/*
 * Loads assets and templates from JSON files under one folder, or from registered makers, and
 * keeps each under its normalized path. Load is the centre: LoadAsset, LoadTemplate,
 * LoadAssetForField and Resources::Load go through it. References inside a file can call back into
 * Load, and `loading` holds the paths being read so that a loop is refused. The database owns what
 * it returns. Problems that do not prevent loading are logged and counted by Report.
 */
#include "platform/core/asset.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_reader.h"
#include "platform/core/type_registry.h"

namespace engine {

AssetDatabase::AssetDatabase(std::string folder) : rootFolder(std::move(folder)) {}

AssetDatabase::~AssetDatabase() = default;

// Rebuilds the path step by step, dropping empty and "." steps and adding the extension:
// "meshes//./x" becomes "meshes/x.json". A ".." step is refused, even one that would stay inside
// the folder. On failure the result is empty and `error` is set; on success `error` is left as it
// was.
std::string AssetDatabase::Normalize(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "empty asset path";
        return {};
    }
    if (path.front() == '/' || path.find('\\') != std::string::npos) {
        error = "asset path \"" + path + "\" must be relative to the assets folder";
        return {};
    }
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (step == "..") {
            error = "asset path \"" + path + "\" leaves the assets folder";
            return {};
        }
        if (!step.empty() && step != ".") out += (out.empty() ? "" : "/") + step;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (out.empty()) {
        error = "empty asset path";
        return {};
    }
    if (out.size() < 5 || out.compare(out.size() - 5, 5, ".json") != 0) out += ".json";
    return out;
}

std::string AssetDatabase::FullPath(const std::string& normalizedPath) const {
    return rootFolder + "/" + normalizedPath;
}

bool AssetDatabase::ReadJson(const std::string& path, nlohmann::json& out, DataError& error) const {
    error = {path, "", ""};
    std::ifstream file(FullPath(path), std::ios::binary);
    if (!file) {
        error.reason = "cannot read the file";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    try {
        out = nlohmann::json::parse(content);
    } catch (const nlohmann::json::parse_error& e) {
        // Say where, as a line and column, not as a byte offset.
        std::size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        int line = 1, column = 1;
        for (std::size_t i = 0; i < byte && i < content.size(); ++i) {
            if (content[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // Keep the parser's explanation, not its "[json.exception...] parse error at ...: " prefix.
        if (auto at = what.find("parse error"); at != std::string::npos)
            if (auto colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
        error.reason = "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    }
    return true;
}

namespace {

// Built on first use, so a registration that runs during static initialization in another file
// finds the map ready.
std::map<std::string, std::function<std::unique_ptr<Asset>()>>& CodeAssets() {
    static std::map<std::string, std::function<std::unique_ptr<Asset>()>> makers;
    return makers;
}

}  // namespace

// Uses the normalized form as key because Load searches by it. Registering the same path again
// replaces the maker, but an asset a database has already made from the old one stays.
void RegisterCodeAsset(const std::string& rawPath, std::function<std::unique_ptr<Asset>()> make) {
    std::string error;
    std::string path = AssetDatabase::Normalize(rawPath, error);
    CodeAssets()[path.empty() ? rawPath : path] = std::move(make);
}

Object* AssetDatabase::Load(const std::string& rawPath, std::string& error) {
    std::string path = Normalize(rawPath, error);
    if (path.empty()) return nullptr;
    // What is already loaded comes first, then makers, then files, so a registered maker hides a
    // file of the same path.
    if (auto it = assets.find(path); it != assets.end()) return it->second.get();
    if (auto it = templates.find(path); it != templates.end()) return it->second.get();
    // The maker must return an asset, since Add writes to it at once.
    if (auto made = CodeAssets().find(path); made != CodeAssets().end()) return Add(path, made->second());
    // Matches only while an outer Load of the same path is still reading; a finished one would
    // have been found in the maps above.
    if (loading.count(path)) {
        error = "\"" + path + "\" refers to itself through its references";
        return nullptr;
    }

    nlohmann::json description;
    DataError readError;
    if (!ReadJson(path, description, readError)) {
        error = readError.Text();
        return nullptr;
    }
    if (!description.is_object()) {
        error = path + ": (top): expected an object";
        return nullptr;
    }
    if (description.contains("objects")) {
        error = path + ": (top): is a scene, not an asset";
        return nullptr;
    }

    loading.insert(path);
    ReadContext context(path, this);
    Object* result = nullptr;
    // A "type" key marks a data asset; without it the file is read as a template.
    if (auto type = description.find("type"); type != description.end()) {
        const TypeInfo* info = type->is_string() ? TypeRegistry::Instance().Find(type->get<std::string>()) : nullptr;
        if (!info || !info->makeAsset) {
            context.Error("/type", "unknown asset type " + type->dump());
        } else {
            std::unique_ptr<Asset> asset = info->makeAsset();
            asset->assetPath = path;
            for (auto& [key, value] : description.items()) {
                if (key == "type") continue;
                const TypeInfo* owner = nullptr;
                const FieldInfo* field = info->FindField(key, &owner);
                // An unknown field is noted and skipped; the rest of the asset still loads.
                if (!field) {
                    context.Error("/" + key, "unknown field \"" + key + "\" of " + info->name);
                    continue;
                }
                field->read(owner->cast(asset.get()), value, context, "/" + key);
            }
            // Runs after the fields above are read, so it can work on their values.
            asset->Loaded(context);
            for (auto& ref : context.deferredRefs())
                context.Error(ref.pointer, "a data asset can refer to assets only, not to \"" + ref.path + "\"");
            result = asset.get();
            paths[result] = path;
            assets[path] = std::move(asset);
        }
    } else {
        std::unique_ptr<GameObject> root = ObjectReader::ReadTemplate(description, context, *this);
        if (root) {
            result = root.get();
            paths[result] = path;
            templates[path] = std::move(root);
        }
    }
    // Erased on failure too, so a later Load reads the file again instead of reporting a loop.
    loading.erase(path);

    if (!result) {
        // The caller reports the failure; the rest is reported here.
        std::vector<DataError> others = context.errors();
        // The first error goes back through `error` and is not logged here, so it is not reported
        // twice: of three errors, two are logged and counted.
        if (!others.empty()) {
            error = others.front().Text();
            others.erase(others.begin());
        } else {
            error = path + ": cannot be loaded";
        }
        Report(others);
        return nullptr;
    }
    Report(context.errors());
    return result;
}

Asset* AssetDatabase::LoadAsset(const std::string& path, std::string& error) {
    Object* object = Load(path, error);
    // The cast of a null object is null, so Load's own error is kept; the message is replaced only
    // when the object exists but is of the other kind.
    auto* asset = dynamic_cast<Asset*>(object);
    if (object && !asset) error = "\"" + path + "\" is a template, not a data asset";
    return asset;
}

GameObject* AssetDatabase::LoadTemplate(const std::string& path, std::string& error) {
    Object* object = Load(path, error);
    auto* root = dynamic_cast<GameObject*>(object);
    if (object && !root) error = "\"" + path + "\" is a data asset, not a template";
    return root;
}

Asset* AssetDatabase::Add(const std::string& rawPath, std::unique_ptr<Asset> asset) {
    // Kept under the form Load looks up, so {"asset": "meshes/x"} finds it.
    std::string error;
    std::string path = Normalize(rawPath, error);
    if (path.empty()) path = rawPath;
    Asset* raw = asset.get();
    raw->assetPath = path;
    paths[raw] = path;
    assets[path] = std::move(asset);
    return raw;
}

std::string AssetDatabase::PathOf(const Object* object) const {
    auto it = paths.find(object);
    return it == paths.end() ? std::string() : it->second;
}

void AssetDatabase::Report(const std::vector<DataError>& errors) {
    for (auto& bad : errors) Log::Error(bad.Text());
    reportedErrors += errors.size();
}

Object* LoadAssetForField(ReadContext& context, const std::string& path, std::string& error) {
    AssetDatabase* assets = context.assets();
    if (!assets) {
        error = "no assets to load \"" + path + "\" from";
        return nullptr;
    }
    // "prefabs/bullet.json#Bullet" names a component of a template.
    std::size_t hash = path.find('#');
    Object* object = assets->Load(path.substr(0, hash), error);
    if (!object || hash == std::string::npos) return object;
    auto* root = dynamic_cast<GameObject*>(object);
    std::string typeName = path.substr(hash + 1);
    // The first component that matches wins, so their order decides when several do. A data asset
    // is not a GameObject and ends in the error below.
    if (root)
        for (auto& component : root->components())
            if (component->type() && component->type()->IsA(typeName)) return component.get();
    error = "no " + typeName + " on the template \"" + path.substr(0, hash) + "\"";
    return nullptr;
}

Object* Resources::Load(const std::string& path) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    std::string error;
    Object* object = engine->assets().Load(path, error);
    // Reported here because the caller gets only a pointer, with no error text.
    if (!object) engine->assets().Report({DataError{path, "", error}});
    return object;
}

}  // namespace engine
