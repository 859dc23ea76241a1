/*
 * Drives the log through rotation by size in a temporary folder and reads the files back. A file
 * that has reached the limit moves to .1, older ones move up a number, and those past the kept
 * count are dropped. The limit and count are settings of Log itself, so the fixture puts the
 * defaults back after each test.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDataFolder.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

class LogRotationTest : public ::testing::Test {
protected:
    LogRotationTest() { Log::SetEchoToStderr(false); }
    ~LogRotationTest() override {
        Log::SetFile("");
        Log::SetRotation(Log::DefaultRotateAtBytes, Log::DefaultKeptFiles);
    }

    static std::vector<std::string> LinesOf(const fs::path& file) {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Pads to six digits, so 123 becomes 000123 and the lines have equal length. A number of more
    // than six digits would wrap the unsigned subtraction and make the string constructor throw.
    static std::string Numbered(int n) {
        std::string text = std::to_string(n);
        return std::string(6 - text.size(), '0') + text;
    }

    // Declared before file, whose initial value is built from it.
    testsupport::TempDataFolder folder{"log"};
    fs::path file = folder / "logs" / "game.log";
};

TEST_F(LogRotationTest, AFullFileMovesAsideAndOnlyTheNewestFewAreKept) {
    constexpr std::uintmax_t limit = 1000;
    Log::SetRotation(limit, 3);
    Log::SetFile(file.string());
    // 18 bytes a line: "[info] line 000123".
    const int count = 400;
    // 400 lines come to at least 7200 bytes, more than four files of about 1000 can hold, so the
    // oldest lines have to go.
    for (int i = 0; i < count; ++i) Log::Info("line " + Numbered(i));

    for (const char* kept : {"", ".1", ".2", ".3"}) EXPECT_TRUE(fs::exists(file.string() + kept)) << kept;
    EXPECT_FALSE(fs::exists(file.string() + ".4"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++files;
    EXPECT_EQ(files, 4);

    // Oldest to newest, the kept files hold the last lines written, in order and with none missing.
    std::vector<std::string> lines;
    for (const char* kept : {".3", ".2", ".1", ""}) {
        const auto path = file.string() + kept;
        // A line is written whole before the size counts, so a file may pass the limit by one
        // line.
        EXPECT_LE(fs::file_size(path), limit + 18) << kept;
        for (auto& line : LinesOf(path)) lines.push_back(line);
    }
    // 1000 / 18 is 55, so at least 165 lines have to be left, yet fewer than the 400 written.
    ASSERT_GE(lines.size(), 3u * (limit / 18));
    ASSERT_LT(lines.size(), std::size_t(count));
    // The number the oldest kept line has to carry: with 180 lines left it would be 220.
    const int first = count - int(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], "[info] line " + Numbered(first + int(i)));
}

TEST_F(LogRotationTest, AFileLeftFullByAnEarlierRunIsRotatedOnTheNextLine) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << std::string(5000, 'x') << '\n';
    Log::SetRotation(1000, 2);
    Log::SetFile(file.string());
    // This line still goes to the end of the 5001-byte file, which then moves to .1 and leaves the
    // second line to start a new one.
    Log::Info("first of this run");
    Log::Info("second of this run");
    EXPECT_EQ(LinesOf(file), std::vector<std::string>{"[info] second of this run"});
    const auto previous = LinesOf(file.string() + ".1");
    ASSERT_EQ(previous.size(), 2u);
    EXPECT_EQ(previous.back(), "[info] first of this run");
}

TEST_F(LogRotationTest, RotationCanBeTurnedOff) {
    // A limit of zero means no rotation, whatever the number of files to keep.
    Log::SetRotation(0, 3);
    Log::SetFile(file.string());
    for (int i = 0; i < 200; ++i) Log::Info("line " + Numbered(i));
    EXPECT_EQ(LinesOf(file).size(), 200u);
    EXPECT_FALSE(fs::exists(file.string() + ".1"));
}

}  // namespace
