#pragma once
// Shader properties by name ("_Color", "_EmissionColor", "_Mode"), as kept by
// materials and property blocks: short lists searched in order, so setting a
// property that exists overwrites it in place and allocates nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace engine {

template <class Value>
struct NamedValue {
    std::string name;
    Value value{};
};

using ColorProperty = NamedValue<Color>;
using FloatProperty = NamedValue<float>;

/// nullptr when the list has no entry of that name.
template <class Value>
const Value* FindNamed(const std::vector<NamedValue<Value>>& list, std::string_view name) {
    for (const auto& entry : list)
        if (entry.name == name) return &entry.value;
    return nullptr;
}

template <class Value>
void SetNamed(std::vector<NamedValue<Value>>& list, std::string_view name, const Value& value) {
    for (auto& entry : list) {
        if (entry.name == name) {
            entry.value = value;
            return;
        }
    }
    list.push_back({std::string(name), value});
}

}  // namespace engine
