#pragma once
// The level-failed overlay: an encouraging line and a retry button that hands control back.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Zest {

class LoseScene : public engine::Script<LoseScene> {
public:
    // Made by the scene's build (SharedInstances::Make); none before it and after the scene.
    static inline engine::Handle<LoseScene> SharedInstance;

    engine::Handle<engine::CanvasGroup> container;
    engine::Handle<engine::Button> btnRetryLevel;
    engine::Handle<engine::Text> TxtCheering;
    // Filled by Show and emptied by the first retry press, so it is null while no retry is
    // pending.
    std::function<void()> finishCallback;
    std::vector<std::string> cheering{"Pretty Close!", "Almost!"};

    void Awake() override;

    void Show(std::function<void()> finishCallback);
    void HandleOnButton_RetryLevelClick();

private:
    engine::Routine Showing(std::function<void()> callback);
};

}  // namespace Zest
