/*
 * Converts registered records to and from JSON and copies them, guided by the field list in
 * TypeInfo. Each field brings its own read, write and copy function, and the helpers here handle
 * the shared value shapes: references, number arrays, enums, rotations and colours. Bad input is
 * added to the ReadContext with the place where it was found, and reading goes on with the next
 * field, so one pass can report many mistakes. Asset references are loaded at once, while object
 * references are handed to the context to be assigned later.
 */
#include "platform/core/field_codec.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/type_registry.h"

namespace engine {

namespace {

std::string ReadableTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the deleter has to be std::free. If
    // demangling fails, the mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    // Drops the eight characters of the leading namespace: "N6engine9ComponentE" demangles to
    // "engine::Component" and ends as "Component".
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    return name;
}

}  // namespace

// An empty pointer means the document's root and is shown as "(top)".
std::string DataError::Text() const {
    return file + ": " + (pointer.empty() ? std::string("(top)") : pointer) + ": " + reason;
}

// Escapes a key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Working character by
// character keeps the "~" of a fresh "~1" from being escaped again.
std::string EscapePointerToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

void ReadContext::Error(const std::string& pointer, std::string reason) {
    errorList.push_back({fileName, pointer, std::move(reason)});
}

const char* JsonKind(const nlohmann::json& value) {
    return value.type_name();
}

const TypeInfo* FindRecordType(std::type_index id) {
    return TypeRegistry::Instance().Find(id);
}

// Goes by the keys in the JSON, so fields that are absent keep the value they have in target. The
// target must really be an object of the given type, since the void pointer carries no check.
void ReadRecord(const TypeInfo& type, void* target, const nlohmann::json& value, ReadContext& context,
                const std::string& pointer) {
    if (!value.is_object()) {
        context.Error(pointer, std::string("expected an object, found ") + JsonKind(value));
        return;
    }
    for (auto& [key, fieldValue] : value.items()) {
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            context.Error(pointer + "/" + key, "unknown field \"" + key + "\" of " + type.name);
            continue;
        }
        field->read(target, fieldValue, context, pointer + "/" + key);
    }
}

nlohmann::json WriteRecord(const TypeInfo& type, const void* target, WriteContext& context) {
    // Starts as an explicit object, so a type without fields is written as {} and not as null.
    nlohmann::json out = nlohmann::json::object();
    type.ForEachField([&](const TypeInfo&, const FieldInfo& field) { out[field.name] = field.write(target, context); });
    return out;
}

void CopyRecord(const TypeInfo& type, const void* source, void* target, CopyContext& context) {
    type.ForEachField([&](const TypeInfo&, const FieldInfo& field) { field.copy(source, target, context); });
}

// Accepts null, which clears the field, or an object with exactly one key, "ref" or "asset". An
// extra key, as in {"ref": "a", "x": 1}, leads to the error at the end. assign returns false when
// the object has the wrong type.
void ReadReference(const nlohmann::json& value, ReadContext& context, const std::string& pointer,
                   const std::function<bool(Object*)>& assign, const char* expected) {
    if (value.is_null()) {
        assign(nullptr);
        return;
    }
    if (value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_string()) {
        std::string path = value["ref"].get<std::string>();
        std::string typeName = ReadableTypeName(expected);
        context.DeferObjectRef(pointer, path, [assign, typeName](Object* object) { return assign(object); });
        return;
    }
    if (value.is_object() && value.size() == 1 && value.contains("asset") && value["asset"].is_string()) {
        std::string path = value["asset"].get<std::string>();
        std::string error;
        Object* asset = LoadAssetForField(context, path, error);
        if (!asset) {
            context.Error(pointer, error);
            return;
        }
        if (!assign(asset)) context.Error(pointer, "asset \"" + path + "\" is not a " + ReadableTypeName(expected));
        return;
    }
    context.Error(pointer, std::string("expected null, {\"ref\": path} or {\"asset\": path}, found ") +
                               JsonKind(value));
}

// A target that has no name, or a context without nameOf, is written as null and so reads back as
// an empty reference.
nlohmann::json WriteReference(const Object* target, WriteContext& context) {
    if (!target || !context.nameOf) return nullptr;
    WriteContext::Name name = context.nameOf(target);
    if (name.text.empty()) return nullptr;
    return nlohmann::json{{name.asset ? "asset" : "ref", name.text}};
}

bool ReadFloats(const nlohmann::json& value, float* out, int count, ReadContext& context, const std::string& pointer) {
    // Length and element types are all checked before the first write, so out is untouched on
    // failure.
    bool good = value.is_array() && static_cast<int>(value.size()) == count;
    for (int i = 0; good && i < count; ++i) good = value[i].is_number();
    if (!good) {
        context.Error(pointer, "expected an array of " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) out[i] = value[i].get<float>();
    return true;
}

// An integer is taken without comparing it to the known names, and an enum without registered
// names accepts only integers. A fractional number such as 1.0 is refused. On failure out keeps
// its value.
bool ReadEnumValue(std::type_index id, const nlohmann::json& value, int& out, ReadContext& context,
                   const std::string& pointer) {
    const auto* names = EnumNames::Find(id);
    if (value.is_number_integer()) {
        out = value.get<int>();
        return true;
    }
    if (value.is_string() && names) {
        for (auto& [name, number] : *names) {
            if (name == value.get<std::string>()) {
                out = number;
                return true;
            }
        }
        context.Error(pointer, "unknown value \"" + value.get<std::string>() + "\"");
        return false;
    }
    context.Error(pointer, std::string("expected ") + (names ? "a value name or an integer" : "an integer") +
                               ", found " + JsonKind(value));
    return false;
}

// If several names share a number, the first one listed is written. A number without a name is
// written as an integer, which ReadEnumValue accepts again.
nlohmann::json WriteEnumValue(std::type_index id, int value) {
    if (const auto* names = EnumNames::Find(id))
        for (auto& [name, number] : *names)
            if (number == value) return name;
    return value;
}

// Three numbers are Euler angles, four are quaternion components, normalized so the stored
// rotation has unit length: [0, 0, 0, 2] becomes (0, 0, 0, 1). Other shapes fall through to the
// four-number read, so their error asks for four numbers.
void ReadRotation(Quaternion& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer) {
    float v[4];
    if (value.is_array() && value.size() == 3) {
        if (ReadFloats(value, v, 3, context, pointer)) field = Quaternion::Euler(v[0], v[1], v[2]);
        return;
    }
    if (ReadFloats(value, v, 4, context, pointer)) field = Quaternion(v[0], v[1], v[2], v[3]).normalized();
}

// Takes a hex string, three numbers with alpha set to 1, or four numbers. [1, 0, 0] gives opaque
// red.
void ReadColor(Color& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer) {
    if (value.is_string()) {
        if (!Color::FromHex(value.get<std::string>(), field))
            context.Error(pointer, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    float v[4] = {0, 0, 0, 1};
    if (value.is_array() && value.size() == 3) {
        if (ReadFloats(value, v, 3, context, pointer)) field = Color(v[0], v[1], v[2], 1.0f);
        return;
    }
    if (ReadFloats(value, v, 4, context, pointer)) field = Color(v[0], v[1], v[2], v[3]);
}

}  // namespace engine
