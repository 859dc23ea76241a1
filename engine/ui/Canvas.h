#pragma once
// The root of an interface tree. A screen-space overlay canvas covers the output: its units are
// scaled to pixels by its CanvasScaler and its world space is the screen (pixels, origin bottom left,
// y up). A world-space canvas lives in the game camera's space and is drawn through that camera.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Script<Canvas> {
public:
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // World space: the camera it is seen through; the main camera when none is set.
    Handle<Camera> worldCamera;
    // Overlay canvases draw in this order (higher on top) and take input in the reverse one.
    int sortingOrder = 0;
    // Overlay canvases from this order on (dialogs, popups, full-screen ads) draw over the developer
    // screens and take presses before them; the others lie under those screens.
    static constexpr int AboveDeveloperScreens = 250;

    RectTransform* rectTransform() const;
    // Overlay: pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    // False for a canvas nested in another: the outer one draws it.
    bool isRootCanvas() const;
    // The outermost canvas above a transform, or none.
    static Canvas* RootCanvasOf(const Transform* t);

    // Size of the output in pixels (the renderer's, or the default window before it exists).
    static Vector2 ScreenSize();
    // Overlay world space (y up) to output pixels (y down).
    static Vector2 OverlayWorldToPixel(Vector3 world);

    // Overlay: fits the root rectangle to the output and the scaler; cheap when nothing changed.
    void Refresh();
    // World space: the camera in use, or none.
    Camera* camera() const;
    // A world point to output pixels (origin top left, y down).
    Vector2 WorldToPixel(Vector3 world) const;
    // Output pixels to the point of the canvas plane under them; false when the plane is edge-on.
    bool PixelToWorld(Vector2 pixel, Vector3& world) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
};

}  // namespace engine
