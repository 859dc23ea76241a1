#include "sdk/remoteconfig/Analytics.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TempDataFolder.h"
#include "tests/sdk/ServiceEvents.h"

using sdk::remoteconfig::Analytics;

TEST(RemoteConfigAnalytics, EachEventIsOneLineAndOneInfoLine) {
    engine::Log::SetEchoToStderr(false);
    // The temporary folder and the log capture must exist before the first event, or the events
    // would be recorded elsewhere or missed.
    testsupport::TempDataFolder data{"sdk", testsupport::TempDataFolder::AppData};
    engine::LogCapture log;

    Analytics::LogEvent("fs_shown");
    Analytics::LogEvent("rv_click");

    const auto events = testsupport::ServiceEvents("firebase");
    // Stops here on a wrong count, since the lines below index the list. They compare whole
    // objects, so an extra field would fail as well.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (nlohmann::json{{"kind", "event"}, {"name", "fs_shown"}}));
    EXPECT_EQ(events[1], (nlohmann::json{{"kind", "event"}, {"name", "rv_click"}}));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Info, "fs_shown"));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Info, "rv_click"));
}
