#pragma once
// Runs the program in this process with a command line, as main() does.
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/scene/GameSceneBuilder.h"
#include "engine/storage/SettingsStore.h"

namespace apptest {

inline int RunApp(std::vector<std::string> args) {
    std::vector<char*> argv;
    std::string name = "ballsort";
    argv.push_back(name.data());
    for (auto& a : args) argv.push_back(a.data());
    app::AppOptions options;
    if (auto code = app::ParseOptions(int(argv.size()), argv.data(), options)) return *code;
    app::App::BuildScene = [](const app::AppOptions& o) {
        app::scene::SceneOptions scene;
        scene.prototype = o.prototype;
        app::scene::BuildGameScene(scene);
    };
    int code = app::App(options).Run();
    engine::SettingsStore::Close();
    return code;
}

}  // namespace apptest
