// Sources are listed by hand in the CMake files: a .cpp that no CMakeLists.txt
// names is never built, and its components never register.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// `text` holds `name` as a whole word of a CMake list.
bool Names(const std::string& text, const std::string& name) {
    auto separates = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '(' || c == ')'; };
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || separates(text[at - 1])) && (end == text.size() || separates(text[end]))) return true;
    }
    return false;
}

/// Looks in the CMakeLists.txt of the source's folder and of each folder above it up to `root`.
bool Listed(const fs::path& root, const fs::path& source) {
    for (fs::path folder = source.parent_path();; folder = folder.parent_path()) {
        std::ifstream in(folder / "CMakeLists.txt");
        std::stringstream text;
        text << in.rdbuf();
        if (Names(text.str(), fs::relative(source, folder).generic_string())) return true;
        if (folder == root) return false;
    }
}

TEST(BuildListsTest, EverySourceIsListedInACMakeListsOnItsWay) {
    const fs::path root = fs::path(SNAPJAW_ASSETS).parent_path();
    std::vector<std::string> unlisted;
    std::size_t seen = 0;
    for (const auto& top : fs::directory_iterator(root)) {
        if (!top.is_directory() || !fs::exists(top.path() / "CMakeLists.txt")) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
            ++seen;
            if (!Listed(root, entry.path())) unlisted.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    EXPECT_GT(seen, 0u);
    EXPECT_EQ(unlisted, std::vector<std::string>{}) << "list them in their folder's CMakeLists.txt";
}

}  // namespace
