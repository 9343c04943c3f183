#pragma once
// Data assets and templates, loaded from JSON files under the assets folder
// once per run and shared by every scene. What the game writes into a data
// asset stays for the rest of the run.
//
// A data-asset file names its type and sets the fields that differ from the
// defaults: {"type": "SwerveBehavior", "lateralRange": 2.5}. Any other file
// holding one object description is a template (prefab), kept unborn and
// copied with Instantiate.
#include <map>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/data_context.h"
#include "platform/core/object.h"

namespace engine {

class GameObject;

class ReadContext;

class Asset : public Object {
public:
    /// Path under the assets folder, "data/swerve.json"; empty for assets made in code.
    const std::string& path() const { return assetPath; }

    /// After a data file's fields were read into the asset: derive what the
    /// fields describe (a mesh builds its geometry); report bad pieces to
    /// `context`.
    virtual void Loaded(ReadContext& context) { (void)context; }

private:
    friend class AssetDatabase;
    std::string assetPath;
};

class AssetDatabase {
public:
    explicit AssetDatabase(std::string rootFolder);
    ~AssetDatabase();

    const std::string& root() const { return rootFolder; }

    /// "levels/level01" -> "levels/level01.json". Empty (with `error` set) for a
    /// path that is absolute or climbs out of the assets folder.
    static std::string Normalize(const std::string& path, std::string& error);
    std::string FullPath(const std::string& normalizedPath) const;

    /// Reads and parses a file; on failure `error` names the file, the place
    /// and the reason.
    bool ReadJson(const std::string& path, nlohmann::json& out, DataError& error) const;

    /// A data asset or a template root; nullptr with `error` set on failure.
    Object* Load(const std::string& path, std::string& error);
    Asset* LoadAsset(const std::string& path, std::string& error);
    GameObject* LoadTemplate(const std::string& path, std::string& error);

    /// Keeps an asset made in code under `path`, normalised as Load would.
    Asset* Add(const std::string& path, std::unique_ptr<Asset> asset);
    /// The path a loaded asset or template came from; empty for anything else.
    std::string PathOf(const Object* object) const;

    /// Logs each bad piece of a data file once and counts it.
    void Report(const std::vector<DataError>& errors);
    /// Bad pieces reported since the start of the run.
    std::size_t errorCount() const { return reportedErrors; }

private:
    std::string rootFolder;
    std::map<std::string, std::unique_ptr<Asset>> assets;
    std::map<std::string, std::unique_ptr<GameObject>> templates;
    std::map<const Object*, std::string> paths;
    std::set<std::string> loading;  // to report reference cycles instead of recursing
    std::size_t reportedErrors = 0;
};

/// Makes an asset in code the first time a database is asked for `path`
/// ("meshes/croc_segment"), so data files can name art built by code. The
/// game registers its makers from static initialisers.
void RegisterCodeAsset(const std::string& path, std::function<std::unique_ptr<Asset>()> make);

/// The running engine's assets, for game code: Resources::Load<T>("levels/level01").
class Resources {
public:
    static Object* Load(const std::string& path);
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(Load(path));
    }
};

}  // namespace engine
