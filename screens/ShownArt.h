#pragma once
// An image's art painted while it is shown, at the pixel size it is shown at: painted when the object
// shows (not when its screen is built), painted again when the canvas scale or the image's size changes,
// and let go of when the object hides, so a screen never shown holds no art and a hidden one holds only
// what its painter's cache keeps.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Zest {

class ShownArt : public engine::Script<ShownArt> {
public:
    // Paints (or finds) the art at a size in pixels; none when nothing can be painted.
    using Painter = std::function<std::shared_ptr<engine::Texture>(int width, int height)>;

    Painter paint;
    // The image's colour when the painter gives nothing (no renderer), as a screen built without one shows,
    // and the one it gets back once art is painted after that (the colour is otherwise left to others).
    engine::Color fallback = engine::Color::white();
    engine::Color tint = engine::Color::white();

    // Other art for the image: painted at once when it is shown, else when it next shows. None leaves
    // the image to whoever sets its sprite.
    void SetPainter(Painter painter);
    // The image's own ShownArt, added when it has none.
    static ShownArt* Of(engine::Image* image);

    struct Pixels {
        int width = 0, height = 0;
        bool operator==(const Pixels&) const = default;
    };
    // The size an element is drawn at in output pixels (its rectangle times its canvas's scale), at least 1.
    static Pixels PixelSize(const engine::RectTransform* rt);
    static Pixels PixelSize(const engine::RectTransform* rt, const engine::Canvas* canvas);

    // The size of the art now shown; none while nothing is.
    Pixels painted() const { return painted_; }

    void OnEnable() override { Paint(); }
    void OnDisable() override { Release(); }
    // A resized window, a changed canvas scale or a new size of the image shows the art painted anew, once
    // the size holds for a frame.
    void LateUpdate() override;

private:
    void Paint();
    void Release();
    // The size now, through the element and canvas found when it was last shown (the look-up walks the
    // parents, too slow for every image every frame).
    Pixels CurrentSize();

    const engine::RectTransform* rect_ = nullptr;
    engine::Handle<engine::Canvas> canvas_;

    Pixels painted_;
    Pixels settling_;
    bool fellBack_ = false;
};

}  // namespace Zest
