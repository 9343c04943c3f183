#pragma once
// A one-line text field. A click focuses it; while focused it takes the keys
// of each frame from the UI system (letters type lower case, digits, space;
// Backspace deletes the last character; Return or Escape ends the edit, and
// so does a press anywhere else). Text is UTF-8; characterLimit counts
// characters (0 = no limit).
#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/input/key_code.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace engine {

class InputField final : public Selectable {
public:
    /// The new text, after every change.
    UIEvent<std::string> onValueChanged;
    /// The text, when an edit ends.
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return textValue; }
    /// Cut to characterLimit; notifies when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    int characterLimit() const { return limit; }
    /// Cuts the current text when it is longer.
    void SetCharacterLimit(int value);

    bool isFocused() const { return focused; }
    /// Starts an edit when the field is interactable.
    void ActivateInputField();
    /// Ends the edit (onEndEdit) when one runs.
    void DeactivateInputField();

    /// Types `typed` at the end while focused; control characters are dropped
    /// and the limit is kept.
    void AppendText(std::string_view typed);
    /// One key while focused (see the class comment).
    void ProcessKey(KeyCode key);

    /// Shows the text; may be unset.
    Text* textComponent() const { return label.Get(); }
    void SetTextComponent(Text* value);
    /// Shown while the text is empty; may be unset.
    Graphic* placeholder() const { return emptyHint.Get(); }
    void SetPlaceholder(Graphic* value);

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData&) override;

private:
    static const bool registered;
    /// Stores `value` cut to the limit; true when the text changed.
    bool Store(std::string value);
    void Show() const;

    std::string textValue;
    int limit = 0;
    Ref<Text> label;
    Ref<Graphic> emptyHint;
    bool focused = false;
};

}  // namespace engine
