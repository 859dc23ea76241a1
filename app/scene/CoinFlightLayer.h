#pragma once
// The layer the flying coins live in. The coin flight places each coin at a world position given as its
// local one, so this layer keeps itself on the screen's world frame (origin, unit scale, no turn) under
// whatever canvas holds it, and sizes the coins' burst in canvas units, since a world unit of an overlay
// canvas is one pixel. The coin template is scaled to the same pixels per unit as the canvas, so the
// coins show at their canvas size.
#include "engine/core/Component.h"

namespace app::scene {

class CoinFlightLayer : public engine::Script<CoinFlightLayer> {
public:
    // How far the burst throws the coins, in canvas units.
    float burstUnits = 110;

    void OnEnable() override { Align(); }
    void LateUpdate() override { Align(); }

    // Puts the layer back on the world frame and the burst in step with the canvas scale.
    void Align();
};

}  // namespace app::scene
