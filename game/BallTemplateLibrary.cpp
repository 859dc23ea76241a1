/*
 * Passes each folder request to the one registered loader; with none set, the result is empty.
 */
#include "game/BallTemplateLibrary.h"

namespace Zest {

void BallTemplateLibrary::SetLoader(Loader loader) {
    loader_ = std::move(loader);
}

std::vector<BallController*> BallTemplateLibrary::LoadAll(const std::string& folder) {
    return loader_ ? loader_(folder) : std::vector<BallController*>{};
}

}  // namespace Zest
