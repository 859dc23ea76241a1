#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/RecordFile.h"

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A link in place of the log file is moved aside, never followed; the lines go to a fresh file.
TEST(LogFile, SymbolicLinkInItsPlaceIsNotFollowed) {
    std::random_device rd;
    // The process id and a random number keep runs at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("ballsort-log-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir / "elsewhere");
    const fs::path target = dir / "elsewhere" / "kept.txt";
    std::ofstream(target) << "not a log\n";
    const fs::path logPath = dir / "logs" / "game.log";
    fs::create_directories(logPath.parent_path());
    fs::create_symlink(target, logPath);

    engine::Log::SetEchoToStderr(false);
    {
        engine::LogCapture log;
        engine::Log::SetFile(logPath.string());
        engine::Log::Info("a line after the link");
        engine::Log::SetFile("");
        EXPECT_EQ(log.Count("symbolic link"), 1);
    }
    EXPECT_EQ(ReadFile(target), "not a log\n");
    // symlink_status looks at the path itself; status would follow a link and report its target as
    // a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(logPath)));
    const std::string written = ReadFile(logPath);
    EXPECT_NE(written.find("a line after the link"), std::string::npos) << written;
    EXPECT_NE(written.find("symbolic link"), std::string::npos) << written;
    int links = 0;
    for (auto& e : fs::directory_iterator(logPath.parent_path()))
        if (fs::is_symlink(e.symlink_status())) ++links;
    EXPECT_EQ(links, 1);  // the link, moved aside
    fs::remove_all(dir);
}

// Text from outside (a game's name from the network) cannot forge a line, move the terminal or hide
// behind a NUL: it is written as one line with its control characters shown.
TEST(LogFile, OutsideTextIsWrittenAsOneEscapedLine) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain text, é and ✓", "plain text, é and ✓"},
        {"Game\n[error] forged", "Game\\n[error] forged"},
        {"\x1b]0;title\x07\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\tcr\r del\x7f", "tab\\tcr\\r del\\x7f"},
        {"c1 \xc2\x9b"
         "2J, stray \xff and cut \xe2\x9c",
         "c1 \\xc2\\x9b2J, stray \\xff and cut \\xe2\\x9c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(engine::Log::Escape(c.in), c.out);
    }
    const std::string longLine(engine::Log::MaxLineBytes + 100, 'x');
    EXPECT_EQ(engine::Log::Escape(longLine),
              std::string(engine::Log::MaxLineBytes, 'x') + " [100 more bytes]");

    std::random_device rd;
    const fs::path dir =
        fs::temp_directory_path() / ("ballsort-log-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    const fs::path logPath = dir / "game.log";
    engine::Log::SetEchoToStderr(false);
    engine::Log::SetFile(logPath.string());
    engine::Log::Error(std::string("Game \"x\n[error] forged\x1b[2J\0end\"", 31));
    engine::Log::SetFile("");
    const std::string written = ReadFile(logPath);
    EXPECT_EQ(written, "[error] Game \"x\\n[error] forged\\x1b[2J\\x00end\"\n");
    fs::remove_all(dir);
}

// Event and feedback records: never through a link, rotated past their size with a few kept.
TEST(RecordFile, WritesNoLinkAndRotatesKeepingAFew) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() /
                         ("ballsort-records-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir / "elsewhere");
    const fs::path outside = dir / "elsewhere" / "kept.txt";
    std::ofstream(outside) << "mine\n";
    const fs::path file = dir / "records" / "events.jsonl";
    fs::create_directories(file.parent_path());
    fs::create_symlink(outside, file);
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    const std::string line(29, 'e');  // 30 bytes with its line break
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(engine::RecordFile::AppendLine(file.string(), line, nullptr, 100, 2));
    EXPECT_EQ(ReadFile(outside), "mine\n");
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "was a symbolic link; moved it to"));
    // 10 lines at 4 a file: two full files rotated out, two lines in the current one, none past ".2".
    EXPECT_EQ(ReadFile(file.string() + ".1").size(), 120u);
    EXPECT_EQ(ReadFile(file.string() + ".2").size(), 120u);
    EXPECT_FALSE(fs::exists(file.string() + ".3"));
    EXPECT_EQ(ReadFile(file), line + "\n" + line + "\n");
    fs::remove_all(dir);
}

}  // namespace
