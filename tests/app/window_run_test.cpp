// The program in a real window (inside Xvfb under `make test`): what it
// draws and what a touch through the window's own events reaches.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/program_run.h"

namespace {

using testsupport::TempPath;
using WindowedRun = testsupport::ProgramRun;

WindowedRun RunWindowed(const std::string& arguments) {
    // No sound device in a test: the dummy driver keeps the mixer quiet.
    return testsupport::RunSnapjaw(arguments, "SDL_AUDIODRIVER=dummy");
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows top first
    /// Colours (4 bits a channel) covering at least 0.2 % of the picture.
    int visibleColours = 0;
    /// Share of the picture the commonest colour covers.
    double commonestShare = 0.0;
};

Picture Look(const std::string& path) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) return picture;
    picture.rgba.assign(pixels, pixels + 4 * picture.width * picture.height);
    std::map<int, int> counts;
    int total = picture.width * picture.height;
    for (int i = 0; i < total; ++i) {
        const unsigned char* p = pixels + 4 * i;
        ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
    }
    stbi_image_free(pixels);
    int commonest = 0;
    for (auto& [colour, count] : counts) {
        if (count * 500 >= total) ++picture.visibleColours;
        if (count > commonest) commonest = count;
    }
    picture.commonestShare = total > 0 ? static_cast<double>(commonest) / total : 0.0;
    return picture;
}

/// Share of the pixels in a box around a screen point (pixels, y up) that
/// stand out from the box's commonest colour: letters over their background.
double InkAround(const Picture& picture, float x, float y, int halfWidth, int halfHeight) {
    std::map<int, int> counts;
    std::vector<int> colours;
    int centreRow = picture.height - static_cast<int>(y);
    for (int row = centreRow - halfHeight; row <= centreRow + halfHeight; ++row)
        for (int column = static_cast<int>(x) - halfWidth; column <= static_cast<int>(x) + halfWidth; ++column) {
            if (row < 0 || column < 0 || row >= picture.height || column >= picture.width) continue;
            const unsigned char* p = &picture.rgba[4 * (row * picture.width + column)];
            int colour = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
            ++counts[colour];
            colours.push_back(colour);
        }
    int commonest = 0, commonestCount = 0;
    for (auto& [colour, count] : counts)
        if (count > commonestCount) commonest = colour, commonestCount = count;
    auto channelGap = [](int a, int b, int shift) { return std::abs(((a >> shift) & 15) - ((b >> shift) & 15)); };
    int ink = 0;
    for (int colour : colours)
        if (channelGap(colour, commonest, 0) + channelGap(colour, commonest, 4) + channelGap(colour, commonest, 8) >= 6)
            ++ink;
    return colours.empty() ? 0.0 : static_cast<double>(ink) / static_cast<double>(colours.size());
}

/// The world position of the object at `path` in a dump (screen pixels for
/// an overlay canvas's elements).
bool DumpedPosition(const std::string& dumpFile, const std::string& path, float& x, float& y) {
    std::ifstream in(dumpFile);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded()) return false;
    std::vector<const nlohmann::json*> open;
    for (const auto& scene : dump["scenes"])
        for (const auto& object : scene["objects"]) open.push_back(&object);
    while (!open.empty()) {
        const nlohmann::json& object = *open.back();
        open.pop_back();
        if (object["path"] == path) {
            x = object["position"][0].get<float>();
            y = object["position"][1].get<float>();
            return true;
        }
        if (object.contains("children"))
            for (const auto& child : object["children"]) open.push_back(&child);
    }
    return false;
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (make test runs these inside Xvfb)";
    }
};

TEST_F(WindowRun, TheSplashAndTheGameSceneDrawMoreThanABlankScreen) {
    struct Case {
        const char* scene;
        const char* title;  // a label the scene shows at 1 s
    } cases[] = {{"Splash", "SplashCanvas/Title"}, {"Game", "Canvas/Home/StartButton/Title"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::string shot = TempPath(std::string(c.scene) + ".png");
        std::string dump = TempPath(std::string(c.scene) + ".json");
        WindowedRun run = RunWindowed(std::string("--fresh --scene ") + c.scene + " --screenshot " + shot +
                                      " --dump " + dump + " --at 1");
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture = Look(shot);
        float x = 0, y = 0;
        bool found = DumpedPosition(dump, c.title, x, y);
        std::filesystem::remove(shot);
        std::filesystem::remove(dump);
        ASSERT_TRUE(found) << c.title;
        // Letters cover part of the label's middle, not none and not all.
        double ink = InkAround(picture, x, y, 80, 20);
        EXPECT_GT(ink, 0.08) << "no text drawn at " << c.title;
        EXPECT_LT(ink, 0.8) << "no text drawn at " << c.title;
        EXPECT_EQ(picture.width, 540);
        EXPECT_EQ(picture.height, 960);
        EXPECT_GE(picture.visibleColours, 3);
        EXPECT_LT(picture.commonestShare, 0.98);
    }
}

TEST_F(WindowRun, AScriptedTapTakesTheWindowsEventPathToTheStartControl) {
    std::string script = TempPath("tap.jsonl");
    {
        std::ofstream out(script);
        out << R"({"t":1.0,"op":"tap","at":"Canvas/Home/StartButton"})" << "\n";
    }
    WindowedRun run = RunWindowed("--fresh --scene Game --seconds 2 --input " + script + " --trace -");
    std::filesystem::remove(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(R"("k":"state","state":"Gameplay")"), std::string::npos) << run.out;
}

TEST_F(WindowRun, AWindowRunEndsAfterItsFramesAndRefusesAScreenshotItNeverReached) {
    WindowedRun run = RunWindowed("--fresh --frames 5");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string shot = TempPath("late.png");
    run = RunWindowed("--fresh --frames 3 --screenshot " + shot + " --at 100");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no screenshot written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
