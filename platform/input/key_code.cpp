/*
 * Converts key codes to names, names to codes, and codes to the characters they type.
 */
#include "platform/input/key_code.h"

namespace engine {
namespace {
// Indexed by enumerator value, so the order must match KeyCode. Too few names would still compile
// and leave null pointers at the end.
constexpr const char* kNames[kKeyCodeCount] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
};
}  // namespace

const char* KeyCodeName(KeyCode key) {
    int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCodeCount ? kNames[index] : "None";
}

bool KeyCodeFromName(std::string_view name, KeyCode& out) {
    // Starts at 1, so "None" is refused as a name.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (name == kNames[i]) {
            out = static_cast<KeyCode>(i);
            return true;
        }
    }
    return false;
}

char KeyCodeCharacter(KeyCode key) {
    int index = static_cast<int>(key);
    // Relies on the letters being consecutive in the enum: C is 2 past A and gives 'c'.
    if (key >= KeyCode::A && key <= KeyCode::Z) return static_cast<char>('a' + (index - static_cast<int>(KeyCode::A)));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return static_cast<char>('0' + (index - static_cast<int>(KeyCode::Alpha0)));
    if (key == KeyCode::Space) return ' ';
    return 0;
}

}  // namespace engine
