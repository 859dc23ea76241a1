#pragma once
// Where a dragged ball let go lands: in the tube whose column holds the ball as it is drawn. A column is a
// tube's footprint on screen (body and mouth) reaching up over it, widened to half the gap to each
// neighbour of its row. On two rows a front tube's column ends where the back row begins; a back tube's,
// and a single row's, runs to the top of the display.
#include <vector>

#include "engine/core/Math.h"

namespace Zest {

class DropColumns {
public:
    struct Tube {
        engine::Rect footprint;  // screen points, y up
        float row = 0;           // the same for every tube of one row (their depth in the world)
    };
    // Tubes whose row keys differ by less than this are one row.
    static constexpr float RowTolerance = 0.05f;

    // The index of the tube whose column holds the point, or -1.
    static int At(const std::vector<Tube>& tubes, engine::Vector2 point);
    // The column of tube `index` (an empty rect for an index out of range); its top may be infinite.
    static engine::Rect Column(const std::vector<Tube>& tubes, int index);
};

}  // namespace Zest
