#pragma once
// A headless engine with a renderer, and small builders for interface trees.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

struct UiScene {
    // Must stay declared before renderer, since members are initialised in this order and the
    // reference is fetched from the engine.
    Engine engine;
    Renderer& renderer;

    // Headless unless told to open a window (which needs a display).
    explicit UiScene(int width = 540, int height = 1170, bool headless = true)
        : renderer(engine.GetService<Renderer>()) {
        Log::SetEchoToStderr(false);
        std::string error;
        bool ok = renderer.Init(RenderSettings{width, height, headless}, &error);
        EXPECT_TRUE(ok) << error;
        renderer.clearColor = Color::black();
    }

    // An overlay canvas scaled from 1080 x 1920, matching the width unless told otherwise.
    Canvas* MakeCanvas(int sortingOrder = 0, float match = 0) {
        GameObject* go = GameObject::Create("Canvas");
        RectTransform::Of(go);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        // Applies the scaler now, after its match is set, so a test can read the scale and rects
        // without running a frame.
        canvas->Refresh();
        return canvas;
    }

    static RectTransform* MakeRect(const char* name, Transform* parent, Vector2 anchor, Vector2 pivot,
                                   Vector2 position, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        RectTransform* rt = RectTransform::Of(go);
        // Both anchors are the same point, which makes the size delta the rect's actual size.
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    static RectTransform* MakeFullScreen(const char* name, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        RectTransform* rt = RectTransform::Of(go);
        rt->Stretch();
        return rt;
    }

    // Press and release are queued together, so a single frame receives both.
    void Tap(Vector2 pixel) {
        Input::Get().QueuePointer({PointerPhase::Down, pixel});
        Input::Get().QueuePointer({PointerPhase::Up, pixel});
        engine.Frame();
    }

    // Reads what was last drawn and cuts fractions off the coordinates; Render() draws first, but
    // does not run an engine frame.
    Color PixelAt(Vector2 p) { return renderer.ReadPixel(int(p.x), int(p.y)); }
    Color Render(Vector2 p) {
        renderer.RenderFrame();
        return PixelAt(p);
    }
};

// Alpha is ignored, and a difference equal to the tolerance still passes.
inline bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace uitest
