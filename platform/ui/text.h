#pragma once
// A text label. Its text may carry colour markup (see text_markup.h), which
// the renderer draws from runs(). Every change of the text is written to
// the trace as kind "text" with the object's path.
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/text_markup.h"

namespace engine {

/// Where the text sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text final : public Graphic {
public:
    Text();

    const std::string& text() const { return textValue; }
    /// Only a different text counts as a change (and is traced).
    void SetText(std::string value);
    /// Canvas units.
    int fontSize() const { return fontSizeValue; }
    void SetFontSize(int value) { fontSizeValue = value; }
    TextAnchor alignment() const { return alignmentValue; }
    void SetAlignment(TextAnchor value) { alignmentValue = value; }
    /// Off: the markup is shown as it is written.
    bool richText() const { return richTextValue; }
    void SetRichText(bool value);

    /// The text split into coloured runs, markup removed. Valid until the
    /// next change of text, colour or rich-text flag.
    const std::vector<TextRun>& runs() const;

private:
    static const bool registered;
    void ColorChanged() override { runsStale = true; }

    std::string textValue;
    int fontSizeValue = 40;
    TextAnchor alignmentValue = TextAnchor::MiddleCenter;
    bool richTextValue = true;

    mutable std::vector<TextRun> runList;
    mutable bool runsStale = true;
};

}  // namespace engine
