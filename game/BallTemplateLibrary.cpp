#include "game/BallTemplateLibrary.h"

#include "base/ZestLog.h"
#include "game/BallController.h"

namespace Zest {

void BallTemplateLibrary::SetLoader(Loader loader) {
    loader_ = std::move(loader);
}

std::vector<BallController*> BallTemplateLibrary::LoadAll(const std::string& folder) {
    return loader_ ? loader_(folder) : std::vector<BallController*>{};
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
