// The skin folders' templates come from the loader the running scene registered, and from no other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/BallController.h"
#include "game/BallTemplateLibrary.h"

namespace gametest {
namespace {

using Zest::BallController;
using Zest::BallTemplateLibrary;

TEST(BallTemplateLibrary, ALoaderGoesWithTheSceneThatRegisteredIt) {
    auto run = std::make_unique<engine::Engine>();
    BallController* marker = engine::GameObject::CreateTemplate("Ball")->AddComponent<BallController>();
    BallTemplateLibrary::SetLoader([marker](const std::string& folder) {
        return folder == "Balls/0" ? std::vector<BallController*>{marker} : std::vector<BallController*>{};
    });
    EXPECT_EQ(BallTemplateLibrary::LoadAll("Balls/0"), std::vector<BallController*>{marker});
    EXPECT_TRUE(BallTemplateLibrary::LoadAll("Balls/1").empty());
    run.reset();

    // Between runs and in the next one, nothing is served.
    EXPECT_TRUE(BallTemplateLibrary::LoadAll("Balls/0").empty());
    engine::LogCapture log;
    BallTemplateLibrary::SetLoader([](const std::string&) { return std::vector<BallController*>{nullptr}; });
    EXPECT_EQ(log.Lines(engine::LogChannel::Error).size(), 1u);
    engine::Engine next;
    EXPECT_TRUE(BallTemplateLibrary::LoadAll("Balls/0").empty());
}

}  // namespace
}  // namespace gametest
