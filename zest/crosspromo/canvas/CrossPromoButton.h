#pragma once
// The win screen's promotion button: the promoted game's name over the square video view; a tap on the
// button goes to the view.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "zest/crosspromo/canvas/SquareFormat.h"

namespace Zest::CrossPromo::Canvas {

class CrossPromoButton : public engine::Script<CrossPromoButton> {
public:
    engine::Handle<engine::Text> txtGameName;
    engine::Handle<SquareFormat> squareFormatVideo;

    void Awake() override;

    void SetName(const std::string& gameName);
};

}  // namespace Zest::CrossPromo::Canvas
