#pragma once
// Shrinks an element (never grows it) so that it fits the band of its parent between two clear strips,
// and centres it in that band: the shop's catalogue between its top bar and its button row, whatever
// room the screen and the banner leave.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace app::scene {

class FitHeight : public engine::Script<FitHeight> {
public:
    engine::Handle<engine::RectTransform> target;
    // Kept clear from the parent's top and bottom edges, in its units.
    float clearTop = 0, clearBottom = 0;

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace app::scene
