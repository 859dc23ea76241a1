#pragma once
// A texture shown as it is (video frames, pictures made at run time), with a part chosen by uvRect
// (0..1, origin bottom left).
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Script<RawImage, Graphic> {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

protected:
    void Draw(CanvasPainter& painter) override;
    bool HashContent(StateHash& h) const override;
};

}  // namespace engine
