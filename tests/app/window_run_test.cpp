// The program in a real window (inside Xvfb under `make test`): what it
// draws and what a touch through the window's own events reaches.
#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("snapjaw_window_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

struct WindowedRun {
    int status = -1;
    std::string out;
    std::string err;
};

WindowedRun RunWindowed(const std::string& arguments) {
    std::string errFile = TempPath("stderr.txt");
    // No sound device in a test: the dummy driver keeps the mixer quiet.
    std::string command = "SDL_AUDIODRIVER=dummy " + std::string(SNAPJAW_BINARY) + " " + arguments + " 2>" + errFile;
    WindowedRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    std::filesystem::remove(errFile);
    return result;
}

struct Picture {
    int width = 0;
    int height = 0;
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

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (make test runs these inside Xvfb)";
    }
};

TEST_F(WindowRun, TheSplashAndTheGameSceneDrawMoreThanABlankScreen) {
    for (const char* scene : {"Splash", "Game"}) {
        SCOPED_TRACE(scene);
        std::string shot = TempPath(std::string(scene) + ".png");
        WindowedRun run = RunWindowed(std::string("--fresh --scene ") + scene + " --screenshot " + shot + " --at 1");
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture = Look(shot);
        std::filesystem::remove(shot);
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
