#pragma once
// Keeps a canvas's whole reference area on screen: it matches the width on screens narrower than the
// portrait reference and the height on wider ones (the developer screens run in landscape too).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"

namespace app::scene {

class FitCanvas : public engine::Script<FitCanvas> {
public:
    engine::Handle<engine::CanvasScaler> scaler;

    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace app::scene
