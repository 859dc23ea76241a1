#pragma once
// Lays the board's grid out again when its boxes change or the screen does, and leaves them alone in
// between, so a box can play its bounce in place. (The grid layout itself, left enabled, would put every
// child back each frame.)
//
// The boxes are fitted to the screen as the camera shows it: tubes and gaps scale alike until the widest
// row spans the view's width less a margin, or the rows fill the height between the interface's top and
// bottom strips, whichever comes first. The rows sit just far enough apart that the boxes' footprints
// (tube and the ball held over it) stay clear of one another; a shorter row is centred under the full
// one, and the whole board in the free band.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/GridLayoutGroup.h"

namespace Zest {
class BoxController;
}

namespace app::scene {

class GridRelayout : public engine::Script<GridRelayout> {
public:
    engine::Handle<engine::GridLayoutGroup> grid;
    // The camera the board is seen through; without one the grid keeps its cells as set.
    engine::Handle<engine::Camera> camera;
    // The drawn width of one box at scale 1 (its rim), in the box's units; 0 leaves the cells as set.
    float itemWidth = 0;
    // Room kept at either side, as a share of the view's width.
    float sideMargin = 0;
    // Between the footprints of one row and the next, in the boxes' units at scale 1.
    float rowGap = 0;
    // The strips the board keeps clear of, in the interface's reference units (referenceWidth across the
    // camera's pixel width) from the top and from the bottom edge, and the banner's height (in the same
    // units) at the bottom even on a screen too short for the strips.
    float clearTop = 0, clearBottom = 0;
    float referenceWidth = 1080;
    float bannerHeight = 0;
    // Bounds of the boxes' scale: small enough boards do not swell past maxScale, and a screen without
    // room never shrinks them below minScale.
    float minScale = 0.1f, maxScale = 1;

    // The boxes' scale of the last fit.
    float Scale() const { return scale_; }
    // The screen band the board is fitted into, in the camera's screen points (y up).
    engine::Rect FreeBand() const;

    void LateUpdate() override;

private:
    struct Item {
        engine::Transform* t;
        Zest::BoxController* box;
    };
    void Relayout(const std::vector<Item>& items);
    // How far a box reaches, in its own units: bottom and top of its footprint.
    static void Extent(const Zest::BoxController& box, float& low, float& high);
    // Puts the items in rows of `columns` at the grid's cell pitch, each row centred.
    void Arrange(const std::vector<Item>& items, int columns);
    // Shifts the whole board into the middle of the free band; `low` and `high` are the items' reach.
    void Centre(const std::vector<Item>& items, float low, float high);

    std::vector<int> children_;  // instance ids of the active children last laid out
    engine::Vector2 size_{};     // and the grid's size then
    engine::Vector2 pixels_{};   // and the camera's pixel size
    bool gotPreferred_ = false;
    engine::Vector2 preferredCell_{}, preferredSpacing_{};
    float scale_ = 1;
};

}  // namespace app::scene
