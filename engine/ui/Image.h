#pragma once
// A sprite (or a plain colour when there is none) over the element's rectangle: stretched, sliced in
// nine with fixed corners, or filled partway (progress bars, radial timers).
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Script<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Values of fillOrigin per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };
    // Sliced: the sprite's fixed border in texture pixels.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    std::shared_ptr<Texture> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    Border border;
    bool fillCenter = true;
    // Texture pixels per canvas unit for the sliced border and the native size.
    float pixelsPerUnitMultiplier = 1;

    // Sizes the rectangle to the sprite.
    void SetNativeSize();

protected:
    void Draw(CanvasPainter& painter) override;
    bool HashContent(StateHash& h) const override;

private:
    void DrawSliced(CanvasPainter& painter, const Rect& r, Color c) const;
    void DrawFilled(CanvasPainter& painter, const Rect& r, Color c) const;
    void DrawRadial(CanvasPainter& painter, const Rect& r, Color c, float amount) const;
};

}  // namespace engine
