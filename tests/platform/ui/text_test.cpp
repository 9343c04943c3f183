/*
 * Checks the path from a label's markup to coloured runs, and the trace line written when its text
 * changes. The parser is first tested alone on a table of strings, then through a Text component
 * whose colour and rich text flag feed it. The last test records a trace into a temporary file and
 * reads it back as one JSON object per line.
 */
#include "platform/ui/text.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/trace.h"
#include "tests/platform/ui/ui_harness.h"

namespace uitest {
namespace {

using namespace engine;

// Flattens runs to "[text|#RRGGBBAA]", so that one string comparison covers the number of runs,
// their order, text and colour.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) out += "[" + run.text + "|" + run.color.ToHex() + "]";
    return out;
}

TEST(ColorMarkupTest, TagsBecomeColouredRunsAndAnythingElseStaysText) {
    const Color base(1, 1, 1, 0.5f);  // white, half transparent
    // A tag replaces the base's red, green and blue but multiplies its alpha: 80 hex is about 0.5,
    // times the base's 0.5 gives 40 hex. Closing a tag returns to the colour around it, and a tag
    // with nothing inside leaves no run.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"You Need : <color=yellow>25</color> to Proceed :)",
         "[You Need : |#FFFFFF80][25|#FFFF0080][ to Proceed :)|#FFFFFF80]"},
        {"<color=#FF8000>hex</color>", "[hex|#FF800080]"},
        {"<color=\"red\">quoted</color>", "[quoted|#FF000080]"},
        {"<color=#00FF0080>alpha multiplies</color>", "[alpha multiplies|#00FF0040]"},
        {"<color=red>r<color=blue>b</color>r</color>w", "[r|#FF000080][b|#0000FF80][r|#FF000080][w|#FFFFFF80]"},
        {"<color=red>never closed", "[never closed|#FF000080]"},
        {"<b>bold</b> stays", "[<b>bold</b> stays|#FFFFFF80]"},
        {"stray</color> close", "[stray</color> close|#FFFFFF80]"},
        {"<color=nonsense>x</color>", "[<color=nonsense>x</color>|#FFFFFF80]"},
        {"<color=#12>short hex</color>", "[<color=#12>short hex</color>|#FFFFFF80]"},
        {"a < b > c <color=red", "[a < b > c <color=red|#FFFFFF80]"},
        {"<color=red></color>", ""},
        {"", ""},
    };
    for (auto& [text, expected] : cases) {
        std::vector<TextRun> runs;
        ParseColorMarkup(text, base, runs);
        EXPECT_EQ(Describe(runs), expected) << text;
    }
}

class TextTest : public UITest {};

TEST_F(TextTest, RunsFollowTextColourAndRichTextFlag) {
    Text* label = AddPanel(*AddCanvas("Canvas"), "Label", {0, 0}, {400, 80})->gameObject().AddComponent<Text>();
    label->SetText("Level <color=#00FF00>07</color>");
    EXPECT_EQ(Describe(label->runs()), "[Level |#000000FF][07|#00FF00FF]");
    // Runs must follow a later colour change without the text being set again; the tagged part
    // keeps its own colour.
    label->SetColor(Color::red());
    EXPECT_EQ(Describe(label->runs()), "[Level |#FF0000FF][07|#00FF00FF]");
    label->SetRichText(false);
    EXPECT_EQ(Describe(label->runs()), "[Level <color=#00FF00>07</color>|#FF0000FF]");
}

TEST_F(TextTest, EveryChangeOfALabelIsTracedOnceWithItsPath) {
    std::FILE* trace = std::tmpfile();
    ASSERT_NE(trace, nullptr);
    GameObject* canvas = AddCanvas("Canvas");
    RectTransform* panel = AddPanel(*canvas, "Complete", {0, 0}, {600, 600});
    Text* label = AddPanel(panel->gameObject(), "LevelNo", {0, 0}, {400, 80})->gameObject().AddComponent<Text>();
    // Opened only after the label is built, so that setup adds no lines to the count.
    Trace::Open(trace);
    label->SetText("Level 01");
    label->SetText("Level 01");  // no change, no line
    Step();
    label->SetText("");
    label->SetColor(Color::red());  // colour is no text change
    // Tracing stops before the file is read and closed, so nothing more is written to it. No frame
    // has run since the second change, so its line must not wait for one.
    Trace::Open(nullptr);

    std::rewind(trace);
    std::vector<nlohmann::json> lines;
    // Each line must fit in 511 characters; fgets would split a longer one and the JSON parse
    // would fail.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, trace)) lines.push_back(nlohmann::json::parse(buffer));
    std::fclose(trace);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["k"], "text");
    EXPECT_EQ(lines[0]["object"], "Canvas/Complete/LevelNo");
    EXPECT_EQ(lines[0]["text"], "Level 01");
    EXPECT_EQ(lines[1]["text"], "");
    // Exactly one Step lies between the two changes, so their frame numbers differ by one.
    EXPECT_EQ(lines[1]["f"].get<int>(), lines[0]["f"].get<int>() + 1);
}

}  // namespace
}  // namespace uitest
