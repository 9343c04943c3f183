/*
 * Holds the text of an input field and runs its edit from focus to end. Typed characters,
 * deletions and limit changes all go through SetText and then Store, which cuts to the limit,
 * compares, and refreshes the label and placeholder; listeners hear only of real changes. The
 * focused flag gates typing and keys, and is kept in step with the focus held by the UI system.
 */
#include "platform/ui/input_field.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_system.h"

namespace engine {

const bool InputField::registered = (RegisterType<InputField>("InputField")
                                         .Base<Selectable>()
                                         .Field("text", &InputField::textValue)
                                         .Field("characterLimit", &InputField::limit)
                                         .Field("textComponent", &InputField::label)
                                         .Field("placeholder", &InputField::emptyHint)
                                         .Field("onValueChanged", &InputField::onValueChanged)
                                         .Field("onEndEdit", &InputField::onEndEdit),
                                     true);

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// Byte length of the first `characters` UTF-8 characters of `text`.
std::size_t PrefixBytes(const std::string& text, int characters) {
    std::size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        // Only lead bytes count as characters, and the break comes at the lead byte of the first
        // one too many. For "aéb" and 2 characters that is byte 3, so the two-byte é stays whole.
        if (!IsContinuation(text[at]) && seen++ == characters) break;
    }
    return at;
}

int CharacterCount(std::string_view text) {
    int count = 0;
    for (char c : text) count += !IsContinuation(c);
    return count;
}
}  // namespace

void InputField::SetText(std::string value) {
    if (Store(std::move(value))) onValueChanged.Invoke(textValue);
}

void InputField::SetTextWithoutNotify(std::string value) { Store(std::move(value)); }

void InputField::SetCharacterLimit(int value) {
    limit = value < 0 ? 0 : value;
    // Passing the current text back through SetText applies the new limit, and notifies only if
    // something was cut.
    SetText(textValue);
}

bool InputField::Store(std::string value) {
    // The cut comes before the comparison, so typing into a full field counts as no change and
    // raises no event.
    if (limit > 0 && CharacterCount(value) > limit) value.resize(PrefixBytes(value, limit));
    if (value == textValue) return false;
    textValue = std::move(value);
    Show();
    return true;
}

void InputField::ActivateInputField() {
    if (focused || !IsInteractable()) return;
    focused = true;
    if (UISystem* system = UISystem::Current()) system->SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before any outside call, so a nested call to this method returns at once. Listeners
    // of onEndEdit then see a finished edit and may start a new one.
    focused = false;
    if (UISystem* system = UISystem::Current(); system && system->focusedField() == this) system->SetFocus(nullptr);
    onEndEdit.Invoke(textValue);
}

void InputField::AppendText(std::string_view typed) {
    if (!focused) return;
    std::string value = textValue;
    // Bytes are filtered one at a time. The unsigned cast keeps UTF-8 bytes of 0x80 and up, which
    // would be negative where char is signed.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) value += c;
    SetText(std::move(value));
}

void InputField::ProcessKey(KeyCode key) {
    if (!focused) return;
    // Both keys end the edit the same way: Escape keeps the typed text too.
    if (key == KeyCode::Return || key == KeyCode::Escape) {
        DeactivateInputField();
    } else if (key == KeyCode::Backspace) {
        if (textValue.empty()) return;
        // Steps back over continuation bytes to the lead byte, so Backspace removes a whole
        // character: "aé" is cut at byte 1.
        std::size_t cut = textValue.size() - 1;
        while (cut > 0 && IsContinuation(textValue[cut])) --cut;
        SetText(textValue.substr(0, cut));
    } else if (char typed = KeyCodeCharacter(key)) {
        AppendText(std::string_view(&typed, 1));
    }
}

void InputField::SetTextComponent(Text* value) {
    label.Reset(value);
    Show();
}

void InputField::SetPlaceholder(Graphic* value) {
    emptyHint.Reset(value);
    Show();
}

void InputField::Awake() { Show(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (!focused) return;
    if (gameObject().IsDestroyPending()) {
        // Going with its scene or object: no edit callbacks into a dying tree.
        focused = false;
        if (UISystem* system = UISystem::Current(); system && system->focusedField() == this)
            system->SetFocus(nullptr);
        return;
    }
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::Show() const {
    if (Text* shown = label.Get()) shown->SetText(textValue);
    // The placeholder follows the stored text alone, whether or not the field is focused.
    if (Graphic* hint = emptyHint.Get()) hint->SetEnabled(textValue.empty());
}

}  // namespace engine
