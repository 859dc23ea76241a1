#include "app/App.h"
#include "app/AppOptions.h"
#include "app/scene/DiagnosticsSceneBuilder.h"
#include "app/scene/GameSceneBuilder.h"

#include <cstdio>

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;
    // A clear line and a usage error rather than a blank window.
    if (auto error = app::FindResources(options)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    app::App::BuildScene = [](const app::AppOptions& o) {
        if (o.diagnostics) {
            app::scene::BuildDiagnosticsScene();
            return;
        }
        app::scene::SceneOptions scene;
        scene.prototype = o.prototype;
        scene.daily = o.daily;
        app::scene::BuildGameScene(scene);
    };
    return app::App(options).Run();
}
