#pragma once
// Runs the program in this process with a command line, as main() does, and a data folder of the test's
// own for such runs.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/scene/DiagnosticsSceneBuilder.h"
#include "app/scene/GameSceneBuilder.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDataFolder.h"

namespace apptest {

// `afterScene`, when given, runs once the scene is built, before the first frame.
inline int RunApp(std::vector<std::string> args, std::function<void()> afterScene = {}) {
    std::vector<char*> argv;
    std::string name = "ballsort";
    argv.push_back(name.data());
    for (auto& a : args) argv.push_back(a.data());
    app::AppOptions options;
    if (auto code = app::ParseOptions(int(argv.size()), argv.data(), options)) return *code;
    app::App::BuildScene = [afterScene](const app::AppOptions& o) {
        if (o.diagnostics) {
            app::scene::BuildDiagnosticsScene();
            return;
        }
        app::scene::SceneOptions scene;
        scene.prototype = o.prototype;
        scene.daily = o.daily;
        app::scene::BuildGameScene(scene);
        if (afterScene) afterScene();
    };
    // The run's device is online whatever the host's network is (--offline still wins).
    engine::Application::SetForcedOnline(true);
    int code = app::App(options).Run();
    engine::Application::SetForcedOnline(false);
    engine::SettingsStore::Close();
    return code;
}

// A temporary folder for runs of the program: its data folder in "data" (given with --data-dir), room
// beside it for screenshots and other inputs; the saved values read and written between runs.
class AppRunFolder {
public:
    explicit AppRunFolder(const std::string& tag = "app") : folder_(tag) {
        std::filesystem::create_directories(data());
    }

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return folder_ / child; }
    std::filesystem::path data() const { return folder_ / "data"; }

    // The program run on this folder's data; `args` come first.
    int Run(std::vector<std::string> args, std::function<void()> afterScene = {}) const {
        args.push_back("--data-dir");
        args.push_back(data().string());
        return RunApp(std::move(args), std::move(afterScene));
    }

    int SavedInt(const std::string& key, int fallback) const {
        engine::SettingsStore::Open(settingsPath());
        const int value = engine::SettingsStore::GetInt(key, fallback);
        engine::SettingsStore::Close();
        return value;
    }
    void SaveInt(const std::string& key, int value) const {
        engine::SettingsStore::Open(settingsPath());
        engine::SettingsStore::SetInt(key, value);
        engine::SettingsStore::Close();
    }

private:
    std::string settingsPath() const { return (data() / "settings.db").string(); }

    testsupport::TempDataFolder folder_;
};

}  // namespace apptest
