#pragma once
// Sizes a world-space canvas to exactly the view of its camera, once per change of the screen's shape.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Zest {

class WorldSpaceCanvasScaler : public engine::Script<WorldSpaceCanvasScaler> {
public:
    engine::Handle<engine::Canvas> cv;
    engine::Handle<engine::RectTransform> rt;

    void Update() override;
    float CurrentAspect() const { return currentAspect; }

private:
    float currentAspect = 0;
};

}  // namespace Zest
