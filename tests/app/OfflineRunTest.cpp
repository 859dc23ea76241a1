#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <string>

#include "AppRun.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace {

using apptest::AppRunFolder;

// Every client of the game (remote values, promotion listing and videos, tracking) pointed at one local
// server: offline, not one request reaches it; online the same run asks it.
TEST(OfflineRun, OfflineSendsNoRequestFromAnyClient) {
    engine::Log::SetEchoToStderr(false);
    std::atomic<int> requests{0};
    LocalHttpServer local;
    local.server.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content("{}", "application/json");
    });
    local.Start();
    const std::vector<std::string> args = {"--headless",
                                           "--frames",
                                           "240",
                                           "--promo-url",
                                           local.Url("/api"),
                                           "--remote-config",
                                           local.Url("/remote.json")};
    struct Case {
        bool offline;
        bool asked;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.offline ? "offline" : "online");
        AppRunFolder run("offline");
        requests = 0;
        auto a = args;
        if (c.offline) a.push_back("--offline");
        EXPECT_EQ(run.Run(a), 0);
        EXPECT_EQ(requests.load() > 0, c.asked) << requests.load();
    }
    engine::Application::SetForcedOffline(false);
}

}  // namespace

namespace {

// A FIFO named as the remote configuration is not a file to read: the fetch fails at once and the run
// goes on with the built-in values.
TEST(RemoteConfigFile, AFifoAsTheRemoteConfigurationDoesNotHoldTheRun) {
    engine::Log::SetEchoToStderr(false);
    apptest::AppRunFolder run("fifo");
    const std::string fifo = (run / "remote.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    engine::LogCapture log;
    EXPECT_EQ(run.Run({"--headless", "--frames", "60", "--remote-config", fifo}), 0);
    EXPECT_TRUE(log.Contains("is not a regular file"));
    sdk::remoteconfig::RemoteConfig::Instance().SetSource("");
}

}  // namespace
