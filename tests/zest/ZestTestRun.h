#pragma once
// One app run for the publisher layer's tests, on the shared headless world (no renderer): a data folder
// and settings store of its own, quiet standard error, and a host that runs the layer's routines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "sdk/AnalyticsFile.h"
#include "support/HeadlessWorld.h"
#include "zest/ads/ExponentialBackoff.h"

namespace zest_test {

class RoutineHost : public engine::Script<RoutineHost> {};

class ZestTestRun : public ::testing::Test {
protected:
    ZestTestRun() : world(Options(this)), dataFolder(world.dataPath()) {}

    void RunSeconds(double seconds) { world.RunSeconds(seconds); }
    void RunFrames(int frames) { world.RunFrames(frames); }
    // Another launch of the app on the same install: a new engine, same data folder.
    void Relaunch() { world.Restart(); }

    // What a stand-in service recorded, one event per line, in order.
    static std::vector<nlohmann::json> Events(const std::string& service) {
        std::vector<nlohmann::json> events;
        std::ifstream in(sdk::AnalyticsFile::PathOf(service));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    // Declared before the world: each launch sets it.
    RoutineHost* host = nullptr;
    testsupport::HeadlessWorld world;
    const std::filesystem::path dataFolder;

private:
    static testsupport::HeadlessOptions Options(ZestTestRun* run) {
        testsupport::HeadlessOptions options;
        options.render = false;
        options.tag = "zest";
        // The publisher layer runs under a game's names, as in a program (the game's own, in app/, stand
        // above this layer).
        options.beforeLaunch = [] {
            engine::Application::SetInfo({.name = "Ball Sort",
                                          .company = "Zest Games",
                                          .identifier = "com.zestgames.ballsort",
                                          .version = "1.0.0"});
        };
        options.onLaunch = [run](testsupport::HeadlessWorld&) {
            run->host = engine::GameObject::Create("ZestBehaviour")->AddComponent<RoutineHost>();
            // The host of the ads' retry waits, as the scene's start-up part makes it.
            Zest::SharedInstances::Make<Zest::Ads::ExponentialBackoff>(
                *engine::GameObject::Create("ExponentialBackoff"));
        };
        return options;
    }
};

}  // namespace zest_test
