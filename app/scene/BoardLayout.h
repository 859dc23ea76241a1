#pragma once
// The board's layout constants, in world units unless said otherwise.
//
// The boxes stand on the floor plane (y up) in up to two rows that lie one behind the other along z;
// the orthographic game camera looks down on them at CameraPitch. A dragged ball slides at its lifted
// height, so moving the finger up the screen carries it back along z to the far row. Heights on screen
// are foreshortened by cos(CameraPitch); the balls are drawn facing the camera so they stay round.
#include <cmath>

#include "engine/core/Math.h"

namespace app::scene {

class BoardLayout {
public:
    // Camera: looks down at the board centre from CameraDistance away.
    static constexpr float CameraPitch = 30;  // degrees below the horizon
    static constexpr float CameraDistance = 40;
    static constexpr engine::Vector3 CameraTarget{0, 3, 0};
    // Half the view height. The boxes are scaled to the view (see GridRelayout), so this only sets how
    // many pixels a world unit takes at scale 1.
    static constexpr float CameraSize = 10.5f;

    // Grid of the world-space canvas: x across, canvas y is the depth between the rows. Across a row at
    // scale 1: cells a little wider than a tube's rim, so neighbours keep a gap; the depth between the
    // rows follows the tubes' height, so the cell's depth here is only a starting value.
    static constexpr engine::Vector2 CellSize{1.15f, 10};
    static constexpr engine::Vector2 Spacing{0.15f, 2};
    static constexpr int Rows = 2;  // up to 16 boxes: two rows of up to eight
    // Room at the view's sides, as a share of its width: the widest row spans the rest, unless the
    // height runs out first.
    static constexpr float SideMargin = 0.04f;
    // Between the footprints of the two rows, in a box's units.
    static constexpr float RowGap = 0.3f;
    // What the board keeps clear of, in the display's reference units (1080 across), measured from the
    // top edge: the top rows, the stage bar, the tutorial title and the praise banner under them; from
    // the bottom edge: the banner, the button row over it and the start prompt over that.
    static constexpr float ClearTop = 560;
    static constexpr float ClearBottom = 460;
    static constexpr float ReferenceWidth = 1080;
    // The banner's height: 50 points of a game 360 points across, the same share of the screen at every
    // density.
    static constexpr float BannerHeight = 50 * ReferenceWidth / 360;
    // A board of a few boxes grows no further than this; the fullest board never shrinks below the other.
    static constexpr float MaxBoxScale = 1.5f;
    static constexpr float MinBoxScale = 0.4f;

    // A box's footprint on screen, where a release or a tap means that box: the tube a little wider
    // than its rim, from just below its bottom to over the ball held above its mouth; in the box's units.
    static constexpr float FootprintHalfWidth = 0.62f;
    static constexpr float FootprintBelow = 0.15f;
    static constexpr float FootprintAbove = 0.9f;

    // The halo behind a lifted ball, in the ball's units (its sprite is 1 across).
    static constexpr float GlowSize = 1.7f;

    // A box's trigger volume: its column and row, from below the tube to above any lifted ball.
    static constexpr engine::Vector3 TriggerCenter{0, 4, 0};
    static constexpr engine::Vector3 TriggerSize{1.25f, 10, 11};

    // Where a dropped ball starts, on the pipe (so it stays over the mouth for any capacity): the pipe
    // is 1 unit tall before it is stretched to the capacity.
    static constexpr float DropBallFromOnPipe = 1.12f;

    // Texture pixels per world unit of the drawn art.
    static constexpr int ArtPixelsPerUnit = 128;
    // Balls are drawn a little under their slot pitch on screen, so neighbours do not touch.
    static constexpr float BallSpriteScale = 0.95f;
    // How far behind the tube's top the glass's front parts (highlight, rim) sort: less than the depth
    // between a held ball and the top resting ball (half a slot at this pitch), so they cover the balls
    // inside the tube but not the one held over it.
    static constexpr float GlassSortBehindTop = 0.2f;

    // Unit vector the camera looks along.
    static engine::Vector3 CameraForward() {
        const float pitch = CameraPitch * engine::Mathf::Deg2Rad;
        return {0, -std::sin(pitch), std::cos(pitch)};
    }
};

}  // namespace app::scene
