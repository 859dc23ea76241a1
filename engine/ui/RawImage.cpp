#include "engine/ui/RawImage.h"

#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RawImage::HashContent(StateHash& h) const {
    h.Add(texture.get());
    if (texture) {
        h.Add(texture->sdl());
        h.Add(texture->version());  // a video frame replaces the pixels in place
    }
    h.Add(uvRect);
    return true;
}

void RawImage::Draw(CanvasPainter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt || (texture && !texture->sdl())) return;
    // uvRect counts from the bottom; texture space from the top.
    Rect uv{uvRect.x, 1 - uvRect.yMax(), uvRect.width, uvRect.height};
    painter.AddQuad(rt->rect(), uv, drawColor());
    painter.Flush(texture.get());
}

}  // namespace engine
