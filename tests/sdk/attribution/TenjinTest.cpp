#include "sdk/attribution/Tenjin.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TempDataFolder.h"
#include "tests/sdk/ServiceEvents.h"

using nlohmann::json;
using sdk::attribution::Tenjin;

namespace {

// Its length, 32, is what the log is expected to give in place of the key.
const std::string kApiKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

class TenjinTest : public ::testing::Test {
protected:
    TenjinTest() { engine::Log::SetEchoToStderr(false); }
    // Declared first, so the folder is there before the engine starts and is destroyed after it.
    testsupport::TempDataFolder data{"sdk", testsupport::TempDataFolder::AppData};
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(TenjinTest, CallsAreRecordedInOrderWithoutTheKey) {
    auto& tenjin = Tenjin::GetInstance(kApiKey);
    tenjin.SendEvent("early");  // before Init: dropped
    tenjin.Connect();           // before Init: ignored
    tenjin.Init(kApiKey);
    tenjin.Connect();
    tenjin.OptIn();
    tenjin.SendEvent("2_games_played");
    tenjin.OptOut();

    const std::vector<json> expected = {
        {{"kind", "init"}},   {{"kind", "connect"}},
        {{"kind", "optIn"}},  {{"kind", "event"}, {"name", "2_games_played"}},
        {{"kind", "optOut"}},
    };
    EXPECT_EQ(testsupport::ServiceEvents("tenjin"), expected);
    EXPECT_TRUE(tenjin.isInitialized());
    // The Connect made before Init is not counted.
    EXPECT_EQ(tenjin.connectCount(), 1);
    EXPECT_EQ(tenjin.optedIn(), false);
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "early"));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Info, "key of 32 characters"));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Info, "event 2_games_played"));
    EXPECT_FALSE(log.Contains(kApiKey));
    EXPECT_EQ(testsupport::ServiceText("tenjin").find(kApiKey), std::string::npos);
}

TEST_F(TenjinTest, OneInstancePerAppKey) {
    EXPECT_EQ(&Tenjin::GetInstance(kApiKey), &Tenjin::GetInstance(kApiKey));
    // The instance is already bound to kApiKey, so another key throws and does not replace it.
    EXPECT_THROW(Tenjin::GetInstance("ANOTHERKEY0000000000000000000000"), std::invalid_argument);
    EXPECT_THROW(Tenjin::GetInstance(""), std::invalid_argument);
}

}  // namespace
