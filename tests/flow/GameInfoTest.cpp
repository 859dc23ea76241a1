#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../engine/net/LocalHttpServer.h"
#include "base/SharedInstances.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "flow/GameController.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

struct GameInfo : ::testing::Test {
    testsupport::TempDataFolder dir{"gameinfo"};
    LocalHttpServer server;
    std::string query, authorization;

    GameInfo() { engine::Log::SetEchoToStderr(false); }
    ~GameInfo() override { engine::Resources::SetRoot(BALLSORT_SOURCE_DIR "/resources"); }
    void Serve(const std::string& body) {
        server.server.Get(
            "/api/sdk/game/", [this, body](const httplib::Request& req, httplib::Response& res) {
                query = req.get_param_value("bundleId") + "|" + req.get_param_value("cpFormat") + "|" +
                        req.get_param_value("osType") + "|" + req.get_param_value("ZestKitVersion") + "|" +
                        req.get_param_value("filesInCache") + "|" + req.get_param_value("adId");
                authorization = req.get_header_value("Authorization");
                res.set_content(body, "application/json");
            });
        server.Start();
        std::ofstream(dir / "ZestSettings.json")
            << R"({"CrossPromoBaseUrl": ")" << server.Url("/api")
            << R"(", "CrossPromoAccessToken": "0123456789abcdef0123456789abcdef01234567", "GameInfoBundleId": "com.zestgames.ballsort"})";
        engine::Resources::SetRoot(dir.string());
    }
    // Runs the diagnostic routine until its request has been answered and handled. The answer comes from
    // a real HTTP server in real time, so a millisecond of it passes between frames.
    void RunRequest(engine::LogCapture& log, const std::string& expect) {
        engine::Engine engine;
        auto* game = Zest::SharedInstances::Make<Zest::GameController>(*engine::GameObject::Create("Game"));
        auto routine = game->StartRoutine(game->StartGetGameInfo());
        engine.RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !routine.IsRunning();
            },
            5000);
        EXPECT_TRUE(log.Contains(engine::LogChannel::Error, expect));
    }
};

TEST_F(GameInfo, SendsTheDiagnosticRequestAndLogsTheAnswer) {
    Serve(R"({"promote_assets": []})");
    engine::LogCapture log;
    RunRequest(log, R"({"promote_assets": []})");
    EXPECT_EQ(query, "com.zestgames.ballsort|BigSquare|ios|3.5.0||00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(authorization, "Token 0123456789abcdef0123456789abcdef01234567");
    // The token is a secret: no log line carries it.
    for (auto& e : log.Entries())
        EXPECT_EQ(e.text.find("0123456789abcdef01234567"), std::string::npos) << e.text;
}

TEST_F(GameInfo, AnEmptyAnswerRaisesJsonEmpty) {
    Serve("");
    engine::LogCapture log;
    RunRequest(log, "JSON Empty");
}

TEST_F(GameInfo, TheTokenIsNotSentToAPlainHttpAddressOfAnotherMachine) {
    std::ofstream(dir / "ZestSettings.json")
        << R"({"CrossPromoBaseUrl": "http://promo.example.invalid/api", "CrossPromoAccessToken": "0123456789abcdef0123456789abcdef01234567"})";
    engine::Resources::SetRoot(dir.string());
    engine::LogCapture log;
    engine::Engine engine;
    auto* game = Zest::SharedInstances::Make<Zest::GameController>(*engine::GameObject::Create("Game"));
    auto routine = game->StartRoutine(game->StartGetGameInfo());
    engine.RunFrames(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "access token is not sent"));
    EXPECT_FALSE(log.Contains(engine::LogChannel::Error, "JSON Empty"));
}

}  // namespace
