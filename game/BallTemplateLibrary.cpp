#include "game/BallTemplateLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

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

}  // namespace Zest
