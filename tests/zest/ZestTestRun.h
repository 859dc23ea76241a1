#pragma once
// One app run for the publisher layer's tests: a fresh engine on the simulated clock, a data folder and
// settings store of its own, quiet standard error, and a host that runs the layer's routines.
#include "app/ProductInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/AnalyticsFile.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zest_test {

class RoutineHost : public engine::Script<RoutineHost> {};

class ZestTestRun : public ::testing::Test {
protected:
    ZestTestRun() : dataFolder(MakeFolder()) {
        engine::Log::SetEchoToStderr(false);
        // The publisher layer runs under the product's names, as in the program.
        engine::Application::SetInfo(app::ProductInfo());
        engine::Application::SetPersistentDataPath(dataFolder.string());
        engine::SettingsStore::Open((dataFolder / "settings.db").string());
        Launch();
    }
    ~ZestTestRun() override {
        engine.reset();
        engine::SettingsStore::Close();
        std::filesystem::remove_all(dataFolder);
    }

    // Whole frames of 1/60 s covering this much unscaled time.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    void RunFrames(int frames) { engine->RunFrames(frames); }

    // Another launch of the app on the same install: a new engine, same data folder.
    void Relaunch() {
        engine.reset();
        Launch();
    }

    // What a stand-in service recorded, one event per line, in order.
    static std::vector<nlohmann::json> Events(const std::string& service) {
        std::vector<nlohmann::json> events;
        std::ifstream in(sdk::AnalyticsFile::PathOf(service));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    static std::filesystem::path MakeFolder() {
        std::random_device rd;
        auto dir = std::filesystem::temp_directory_path() /
                   ("ballsort-zest-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        return dir;
    }

    void Launch() {
        engine = std::make_unique<engine::Engine>();
        host = engine::GameObject::Create("ZestBehaviour")->AddComponent<RoutineHost>();
    }

    std::filesystem::path dataFolder;
    std::unique_ptr<engine::Engine> engine;
    RoutineHost* host = nullptr;
};

}  // namespace zest_test
