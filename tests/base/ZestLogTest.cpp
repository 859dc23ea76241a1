#include "base/ZestLog.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using engine::LogChannel;
using Zest::ZestLog;
using Zest::ZestLogLevel;

namespace {

class ZestLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        editorBefore = engine::Application::isEditor();
        levelBefore = ZestLog::GetLogLevel();
    }
    void TearDown() override {
        engine::Application::SetEditor(editorBefore);
        ZestLog::SetLogLevel(levelBefore);
    }

    // The channels the three calls wrote to, in order: "IWE" when all wrote.
    static std::string Written() {
        engine::LogCapture capture;
        ZestLog::Log("GAME", "info line");
        ZestLog::LogW("GAME", "warning line");
        ZestLog::LogE("GAME", "error line");
        std::string out;
        for (const auto& entry : capture.Entries())
            out += entry.channel == LogChannel::Info ? 'I' : entry.channel == LogChannel::Warning ? 'W' : 'E';
        return out;
    }

    bool editorBefore = false;
    ZestLogLevel levelBefore = ZestLogLevel::ERROR;
};

TEST_F(ZestLogTest, FormatIsDateThenKitTagAndMessage) {
    std::string line = ZestLog::Format("ZestAds", "Showing banner ...");
    std::regex shape(
        R"(([1-9]|1[0-2])/([1-9]|[12]\d|3[01])/\d{4} ([1-9]|1[0-2]):[0-5]\d:[0-5]\d (AM|PM) - ZestKit/ZestAds: Showing banner \.\.\.)");
    EXPECT_TRUE(std::regex_match(line, shape)) << line;
}

TEST_F(ZestLogTest, MessagesAreWrittenAsIs) {
    std::string line = ZestLog::Format("GAME", "{0} of {1}} 100%");
    EXPECT_NE(line.find(" - ZestKit/GAME: {0} of {1}} 100%"), std::string::npos) << line;
}

TEST_F(ZestLogTest, LinesGoToTheMatchingChannelsWithTheFormat) {
    engine::Application::SetEditor(false);
    engine::LogCapture capture;
    ZestLog::LogW("IronSrcWrapper", "Ad unit for banner banner has already been loaded.");
    auto lines = capture.Lines(LogChannel::Warning);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(
        lines[0],
        std::regex(
            R"(.+ [AP]M - ZestKit/IronSrcWrapper: Ad unit for banner banner has already been loaded\.)")))
        << lines[0];
}

TEST_F(ZestLogTest, OnADeviceEveryCallWritesWhateverTheLevel) {
    engine::Application::SetEditor(false);
    for (ZestLogLevel level : {ZestLogLevel::ERROR, ZestLogLevel::WARNING, ZestLogLevel::DEBUG}) {
        ZestLog::SetLogLevel(level);
        EXPECT_EQ(Written(), "IWE") << static_cast<int>(level);
    }
}

TEST_F(ZestLogTest, InTheEditorTheLevelFilters) {
    engine::Application::SetEditor(true);
    struct Case {
        ZestLogLevel level;
        const char* written;
    } cases[] = {
        {ZestLogLevel::ERROR, "E"},
        {ZestLogLevel::WARNING, "WE"},
        {ZestLogLevel::DEBUG, "IWE"},
    };
    for (const auto& c : cases) {
        ZestLog::SetLogLevel(c.level);
        EXPECT_EQ(Written(), c.written) << static_cast<int>(c.level);
    }
}

}  // namespace
