#include "game/BallTemplateLibrary.h"

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/BallController.h"

namespace Zest {

namespace {

// The loader of the running scene: registered by its build, gone with its engine, so a later scene in
// this process never asks one whose templates went with an earlier engine.
struct RegisteredLoader : engine::Service {
    BallTemplateLibrary::Loader loader;
};

}  // namespace

void BallTemplateLibrary::SetLoader(Loader loader) {
    if (!engine::Engine::HasCurrent()) {
        if (loader)
            engine::Log::Error("A ball template loader was registered with no scene running; ignored.");
        return;
    }
    engine::Engine::Current().GetService<RegisteredLoader>().loader = std::move(loader);
}

std::vector<BallController*> BallTemplateLibrary::LoadAll(const std::string& folder) {
    if (!engine::Engine::HasCurrent()) return {};
    const auto* registered = engine::Engine::Current().FindService<RegisteredLoader>();
    return registered && registered->loader ? registered->loader(folder) : std::vector<BallController*>{};
}

BallController* BallTemplateLibrary::Find(const std::vector<engine::Handle<BallController>>& templates,
                                          int ballId) {
    // A negative id in a level file must not index the list.
    if (ballId >= 0 && ballId < int(templates.size()))
        if (BallController* ball = templates[std::size_t(ballId)].get()) return ball;
    ZestLog::LogE("LevelController", "Ball ID: " + std::to_string(ballId) + " is not available");
    return nullptr;
}

}  // namespace Zest
