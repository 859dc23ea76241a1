/*
 * Works out how many pixels a canvas unit takes, and refreshes the canvas on the same object
 * whenever the scaler is switched on or off.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // A 2160 x 1920 screen against 1080 x 1920 gives logarithms 1 and 0; a match of 0.5 blends
    // them to 0.5, a factor of about 1.41.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void CanvasScaler::OnEnable() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

void CanvasScaler::OnDisable() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

Canvas* CanvasScaler::CreateCanvas(const std::string& name, int sortingOrder, ScaleMode mode,
                                   Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>()->uiScaleMode = mode;
    // The order and mode are set after the components were added, so the refresh comes last.
    canvas->Refresh();
    return canvas;
}

}  // namespace engine
