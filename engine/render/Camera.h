#pragma once
// A camera: orthographic or perspective, looking along its transform's forward (+z).
// Screen points are window pixels with the origin at the bottom left (y up), as game code expects;
// z of a screen point is the distance in front of the camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/StateHash.h"
#include "engine/physics/Ray.h"

namespace engine {

class Camera : public Script<Camera> {
public:
    ~Camera() override;

    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;  // cameras draw in depth order
    Color backgroundColor = Color::black();
    bool clearBackground = false;
    int cullingMask = ~0;

    // The scene's main camera (tagged "MainCamera"), or the first enabled camera.
    static Camera* main();

    // Size of the output it renders to, in pixels; aspect = width / height.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // Camera space as the common convention has it (right-handed, looking down -z) and a clip-space
    // projection to [-1, 1]; the point conversions above agree with projection * worldToCamera.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // The camera's placement and lens frozen for many conversions (one frame's drawing).
    struct Projector {
        Vector3 position;
        Quaternion rotation, inverseRotation;
        bool orthographic = true;
        float halfHeight = 1;  // orthographic: half the view height; perspective: tan(fov / 2)
        float aspect = 1;
        float width = 1, height = 1;  // output pixels
        // Screen point (pixels, origin bottom left, z = depth in front).
        Vector3 WorldToScreen(Vector3 world) const;
        Vector3 ScreenToWorld(Vector3 screen) const;
        // Output pixels as the renderer draws them (origin top left, y down); z = depth.
        Vector3 WorldToPixel(Vector3 world) const {
            Vector3 s = WorldToScreen(world);
            return {s.x, height - s.y, s.z};
        }
        // Pixels per world unit at this depth.
        float PixelsPerUnit(float depth) const;
        // What a drawing through it depends on.
        void HashState(StateHash& h) const;
    };
    Projector projector() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
