#pragma once
// Fitting the camera and the grid to the board's boxes. Nothing in the game flow starts it.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/GridLayoutGroup.h"

namespace Zest {

class BoxController;

class BoardFit {
public:
    // Switches the grid layout on; 0.5 s later fits the camera and the grid to the boxes (asked for then,
    // none once the board is gone); 0.5 s after switches the layout off, so the boxes keep their places.
    static engine::Routine Run(engine::Handle<engine::GridLayoutGroup> grid,
                               std::function<std::vector<BoxController*>()> boxes);
};

}  // namespace Zest
