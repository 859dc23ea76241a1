#pragma once
// Where the ball templates of a skin folder ("Balls/2") come from. The scene assembly makes them from
// the folder's template descriptions and their art and registers the loader with the running engine
// (it goes with it); the level controller only asks by folder.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Zest {

class BallController;

class BallTemplateLibrary {
public:
    // Templates in ball-id order; empty for a folder it does not know.
    using Loader = std::function<std::vector<BallController*>(const std::string& folder)>;

    static void SetLoader(Loader loader);
    static std::vector<BallController*> LoadAll(const std::string& folder);
    // The template of a ball id in a skin's list; none, with an error line, for an id it has none for.
    static BallController* Find(const std::vector<engine::Handle<BallController>>& templates, int ballId);
};

}  // namespace Zest
