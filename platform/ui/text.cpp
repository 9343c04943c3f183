/*
 * Holds a label's text and splits it into coloured runs on demand. Changes only mark the runs
 * stale, and the next call of runs() rebuilds them, so several changes in a row cost one parse.
 */
#include "platform/ui/text.h"

#include "platform/core/game_object.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"

namespace engine {

// The numbers follow the declaration order of TextAnchor, row by row from the top, and must change
// with it.
const bool Text::registered = (RegisterEnum<TextAnchor>({{"UpperLeft", 0},
                                                         {"UpperCenter", 1},
                                                         {"UpperRight", 2},
                                                         {"MiddleLeft", 3},
                                                         {"MiddleCenter", 4},
                                                         {"MiddleRight", 5},
                                                         {"LowerLeft", 6},
                                                         {"LowerCenter", 7},
                                                         {"LowerRight", 8}}),
                               RegisterType<Text>("Text")
                                   .Base<Graphic>()
                                   .Field("text", &Text::textValue)
                                   .Field("fontSize", &Text::fontSizeValue)
                                   .Field("alignment", &Text::alignmentValue)
                                   .Field("richText", &Text::richTextValue),
                               true);

// The colour field is inherited, so it is set in the body; an initializer list can't name it.
Text::Text() { colorValue = Color::black(); }

void Text::SetText(std::string value) {
    if (value == textValue) return;
    textValue = std::move(value);
    runsStale = true;
    // Reads textValue because value has been moved from. The object's path is built only while
    // tracing is on.
    if (Trace::enabled()) Trace::Write("text", {{"object", gameObject().Path()}, {"text", textValue}});
}

void Text::SetRichText(bool value) {
    richTextValue = value;
    runsStale = true;
}

const std::vector<TextRun>& Text::runs() const {
    if (runsStale) {
        if (richTextValue) {
            ParseColorMarkup(textValue, colorValue, runList);
        } else {
            // With markup off the whole text is one run, tags included. Empty text gives no run,
            // as it does in the parser.
            runList.clear();
            if (!textValue.empty()) runList.push_back({textValue, colorValue});
        }
        runsStale = false;
    }
    return runList;
}

}  // namespace engine
