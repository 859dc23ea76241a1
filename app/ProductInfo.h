#pragma once
// The product's names, handed to the engine before anything else starts: window title, user agent,
// data folder, package identifier, version and where the resources are looked for. Header only, so
// that the tests of the lower folders can run as the product does.
#include "engine/core/AppInfo.h"

namespace app {

inline engine::AppInfo ProductInfo() {
    return {.name = "Ball Sort",
            .company = "Zest Games",
            .identifier = "com.zestgames.ballsort",
            .version = "1.0.0",
            .resourcesVariable = "BALLSORT_RESOURCES",
            .resourcesFolder = "resources",
            // Where the install rules put them: PREFIX/bin/ballsort beside PREFIX/share/ballsort.
            .installedResources = "../share/ballsort",
            // Private modules of the program (the video decoder), loaded on first use.
            .installedModules = "../lib/ballsort",
            // The game behaves as its Android build.
            .platform = engine::RuntimePlatform::Android};
}

}  // namespace app
