#pragma once
#include <string>
// How many pixels a canvas unit takes: constant, or scaled so that the reference resolution fits the
// output, matching its width, its height or a blend of both (logarithmically, so that halving one
// and doubling the other cancel out).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class CanvasScaler : public Script<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Constant pixel size: pixels per canvas unit.
    float scaleFactor = 1;
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;

    float ComputeScaleFactor(Vector2 screen) const;

    // A new overlay canvas scaled from the portrait reference (fitting the width), under `parent` or at
    // the root of the scene.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder,
                                ScaleMode mode = ScaleMode::ScaleWithScreenSize, Transform* parent = nullptr);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
