#pragma once
// The keys the game and the UI read: letters, digits, a few editing keys and
// the arrows. Names are the enumerator names ("A", "Alpha0", "Escape"); the
// input script and the trace use them.
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace,
    LeftArrow, RightArrow, UpArrow, DownArrow,
};

/// Number of KeyCode values, None included.
constexpr int kKeyCodeCount = static_cast<int>(KeyCode::DownArrow) + 1;

/// "A", "Alpha0", "Escape", ...; "None" for None.
const char* KeyCodeName(KeyCode key);
/// False (and `out` untouched) for a name that is not a key.
bool KeyCodeFromName(std::string_view name, KeyCode& out);
/// The character a key types into a text field ('a'..'z', '0'..'9', ' '),
/// or 0 for keys that type nothing.
char KeyCodeCharacter(KeyCode key);

}  // namespace engine
