// The program run three times in one process, as the tests do: what one run's options set is not what the
// next, run without them, starts with, nor what is left behind.
#include <gtest/gtest.h>

#include <string>

#include "AppRun.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdk/mediation/IronSource.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "zest/crosspromo/CrossPromoSettings.h"

namespace {

struct Seen {
    double fill = -1;
    bool editor = true, developmentBuild = true, reachable = false;
    std::string promoUrl;
};

Seen SeenAtTheSceneOf(const apptest::AppRunFolder& folder, std::vector<std::string> args) {
    Seen seen;
    args.insert(args.begin(), {"--headless", "--frames", "1"});
    EXPECT_EQ(folder.Run(args,
                         [&] {
                             seen.fill = sdk::mediation::IronSource::Defaults().fill;
                             seen.editor = engine::Application::isEditor();
                             seen.developmentBuild = engine::Application::isDevelopmentBuild();
                             seen.reachable = engine::Application::IsNetworkReachable();
                             seen.promoUrl = Zest::CrossPromo::CrossPromoSettings::Load().baseUrl;
                         }),
              0);
    return seen;
}

TEST(InProcessRuns, ARunStartsWithoutTheOptionsOfTheRunBefore) {
    engine::Log::SetEchoToStderr(false);
    const apptest::AppRunFolder folder("inprocess");
    const Seen fresh = SeenAtTheSceneOf(folder, {});
    const Seen told = SeenAtTheSceneOf(folder, {"--ads", "fill=0.25", "--editor", "--development-build",
                                                "--offline", "--promo-url", "http://127.0.0.1:9/api"});
    EXPECT_EQ(told.fill, 0.25);
    EXPECT_TRUE(told.editor);
    EXPECT_FALSE(told.reachable);
    // Nor is it left for what runs next here without being a run of the program (a test's own scene).
    EXPECT_FALSE(engine::Application::isEditor());
    EXPECT_FALSE(engine::Application::isDevelopmentBuild());
    engine::Application::SetForcedOnline(true);
    EXPECT_TRUE(engine::Application::IsNetworkReachable());  // not still forced offline
    engine::Application::SetForcedOnline(false);
    {
        const ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").string().c_str());
        EXPECT_EQ(engine::Application::persistentDataPath(), (folder / "xdg/Zest Games/Ball Sort").string());
    }
    const Seen after = SeenAtTheSceneOf(folder, {});
    EXPECT_EQ(after.fill, fresh.fill);
    EXPECT_EQ(after.editor, fresh.editor);
    EXPECT_EQ(after.developmentBuild, fresh.developmentBuild);
    EXPECT_EQ(after.reachable, fresh.reachable);
    EXPECT_EQ(after.promoUrl, fresh.promoUrl);
}

}  // namespace
