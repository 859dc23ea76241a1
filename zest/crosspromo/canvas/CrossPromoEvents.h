#pragma once
// The two notifications through which the facade drives the square view.
#include "engine/core/Event.h"

namespace Zest::CrossPromo::Canvas {

class CrossPromoEvents {
public:
    static engine::Event<>& ShowEvent();
    static engine::Event<>& HideEvent();
    static void TriggerShow();
    static void TriggerHide();
};

}  // namespace Zest::CrossPromo::Canvas
