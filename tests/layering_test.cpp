// The folders' layering, checked: every README.md with a line that starts
// "May include:" rules the sources of its folder and of the folders under it that have no
// rule of their own. A source may include its own folder and what the line
// names in backticks with a slash (`platform/` a folder, `platform/core` a
// folder, `platform/physics/bounds.h` one file); the word "everything"
// allows all. The sentence ends at the first full stop outside backticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
    std::string folder;  // "platform/render", relative to the source root
    std::string line;    // the sentence, for the message
    bool everything = false;
    std::vector<std::string> allowed;
};

/// The "May include:" sentence of a README's text; nullopt when there is none.
std::optional<Rule> ParseRule(const std::string& folder, const std::string& readme) {
    const std::string marker = "May include:";
    std::size_t at = readme.rfind(marker, 0) == 0 ? 0 : readme.find("\n" + marker);
    if (at == std::string::npos) return std::nullopt;
    if (readme[at] == '\n') ++at;
    Rule rule;
    rule.folder = folder;
    bool quoted = false;
    std::string token, words;
    for (std::size_t i = at; i < readme.size(); ++i) {
        char c = readme[i];
        if (c == '`') {
            if (quoted && token.find('/') != std::string::npos) rule.allowed.push_back(token);
            token.clear();
            quoted = !quoted;
        } else if (quoted) {
            token += c;
        } else if (c == '.') {
            break;
        } else {
            words += c;
        }
        rule.line += c == '\n' ? ' ' : c;
    }
    rule.everything = words.find("everything") != std::string::npos;
    return rule;
}

bool Allows(const Rule& rule, const std::string& include) {
    if (rule.everything || include.rfind(rule.folder + "/", 0) == 0) return true;
    for (const std::string& allowed : rule.allowed) {
        if (allowed.back() == '/' ? include.rfind(allowed, 0) == 0
                                  : include == allowed || include.rfind(allowed + "/", 0) == 0)
            return true;
    }
    return false;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every rule under `root`, found from the top-level folders that have one down.
std::vector<Rule> FindRules(const fs::path& root) {
    std::vector<Rule> rules;
    for (const auto& top : fs::directory_iterator(root)) {
        if (!top.is_directory() || !fs::exists(top.path() / "README.md")) continue;
        auto rule = ParseRule(top.path().filename().string(), ReadFile(top.path() / "README.md"));
        if (!rule) continue;
        rules.push_back(*rule);
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (entry.path().filename() != "README.md" || entry.path().parent_path() == top.path()) continue;
            auto inner = ParseRule(fs::relative(entry.path().parent_path(), root).generic_string(), ReadFile(entry));
            if (inner) rules.push_back(*inner);
        }
    }
    return rules;
}

/// The rule of the deepest ruled folder holding `file` (relative to the root).
const Rule* RuleOf(const std::vector<Rule>& rules, const std::string& file) {
    const Rule* best = nullptr;
    for (const Rule& rule : rules)
        if (file.rfind(rule.folder + "/", 0) == 0 && (!best || rule.folder.size() > best->folder.size())) best = &rule;
    return best;
}

/// "file:line: #include "x" breaks folder/README.md (May include: ...)" for each include a rule refuses.
std::vector<std::string> Breaches(const fs::path& root, const std::vector<Rule>& rules) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> breaches;
    for (const Rule& top : rules) {
        if (top.folder.find('/') != std::string::npos) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top.folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const Rule* rule = RuleOf(rules, file);
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                std::smatch match;
                if (!std::regex_search(text, match, include)) continue;
                const std::string included = match[1];
                if (included.find('/') == std::string::npos || Allows(*rule, included)) continue;
                breaches.push_back(file + ":" + std::to_string(number) + ": #include \"" + included + "\" breaks " +
                                   rule->folder + "/README.md (" + rule->line + ")");
            }
        }
    }
    return breaches;
}

TEST(LayeringTest, ARuleAllowsItsOwnFolderAndWhatItsLineNames) {
    struct Case {
        const char* readme;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"May include: `platform/` and `utilities/`. Must not include `player/`.", "utilities/base/multicast.h", true},
        {"May include: `platform/` and `utilities/`. Must not include `player/`.", "player/character_controller.h",
         false},
        {"May include: `platform/` and `utilities/`.", "game_flow/game_state.h", true},  // its own folder
        {"May include: `platform/core`, the `Bounds` type of\n`platform/physics/bounds.h`.", "platform/core/ref.h",
         true},
        {"May include: `platform/core`, the `Bounds` type of\n`platform/physics/bounds.h`.",
         "platform/physics/bounds.h", true},
        {"May include: `platform/core`, the `Bounds` type of\n`platform/physics/bounds.h`.",
         "platform/physics/rigidbody.h", false},
        {"May include: `platform/core`.", "platform/core_extra/x.h", false},
        {"May include: the standard library. Not `platform/ui`.", "platform/ui/text.h", false},
        {"May include: everything.", "tests/support/program_run.h", true},
        {"Says \"May include:\" in passing.\nMay include: `platform/`.", "utilities/base/multicast.h", false},
        {"The engine.\nMay include: `platform/`.\n\nUnrelated `player/` text.", "player/x.h", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.readme) + " / " + c.include);
        auto rule = ParseRule("game_flow", c.readme);
        ASSERT_TRUE(rule);
        EXPECT_EQ(Allows(*rule, c.include), c.allowed);
    }
    EXPECT_FALSE(ParseRule("tests", "GoogleTest suite, mirroring the source folders."));
    EXPECT_FALSE(ParseRule("tests", "Keep its \"May include:\" line true."));
}

TEST(LayeringTest, EveryIncludeKeepsToItsFoldersReadme) {
    const fs::path root = fs::path(SNAPJAW_ASSETS).parent_path();
    const std::vector<Rule> rules = FindRules(root);
    std::vector<std::string> folders;
    for (const Rule& rule : rules) folders.push_back(rule.folder);
    for (const char* ruled : {"game_flow", "utilities", "player", "economy", "presentation", "platform", "app"})
        EXPECT_NE(std::find(folders.begin(), folders.end(), ruled), folders.end()) << ruled << " has no rule";
    EXPECT_EQ(Breaches(root, rules), std::vector<std::string>{});
}

}  // namespace
