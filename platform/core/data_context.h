#pragma once
// What reading, writing and copying stored fields need to know about their
// surroundings: the file being read and its errors, how objects are named in
// a dump, and how references are remapped when a template is copied.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class AssetDatabase;

/// One bad piece of a data file: the file, the JSON pointer inside it, why.
struct DataError {
    std::string file;
    std::string pointer;
    std::string reason;
    std::string Text() const;
};

class ReadContext {
public:
    ReadContext(std::string file, AssetDatabase* assets) : fileName(std::move(file)), assetDatabase(assets) {}

    const std::string& file() const { return fileName; }
    AssetDatabase* assets() const { return assetDatabase; }
    const std::vector<DataError>& errors() const { return errorList; }
    void Error(const std::string& pointer, std::string reason);

    /// A reference to an object of the same file, set once the whole tree is
    /// built. `assign` answers false when the target has the wrong type.
    struct ObjectRef {
        std::string pointer;
        std::string path;
        std::function<bool(Object*)> assign;
    };
    void DeferObjectRef(std::string pointer, std::string path, std::function<bool(Object*)> assign) {
        objectRefs.push_back({std::move(pointer), std::move(path), std::move(assign)});
    }
    std::vector<ObjectRef>& deferredRefs() { return objectRefs; }

private:
    std::string fileName;
    AssetDatabase* assetDatabase;
    std::vector<DataError> errorList;
    std::vector<ObjectRef> objectRefs;
};

class WriteContext {
public:
    struct Name {
        std::string text;  // "Path/To/Object", "Path/To/Object#Type" or an asset path
        bool asset = false;
    };
    std::function<Name(const Object*)> nameOf;
};

/// An authored field of a component that cannot work as the data file left
/// it (see Component::CheckFields): the field's name and why.
struct FieldFault {
    std::string field;
    std::string reason;
};

/// A JSON pointer token: "~" and "/" escaped as "~0" and "~1".
std::string EscapePointerToken(std::string_view token);

/// Loads (once per run) the asset or template a field names.
Object* LoadAssetForField(ReadContext& context, const std::string& path, std::string& error);

class CopyContext {
public:
    /// The copy of `original` when it lies inside the copied tree, else `original`.
    std::function<Object*(Object*)> remap;
};

}  // namespace engine
