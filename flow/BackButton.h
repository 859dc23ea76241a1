#pragma once
// The phone's back button (Escape on a keyboard): it closes the topmost open panel the way its own close
// or decline button does, sound and all. Nothing happens while a full-screen ad covers the game (the ad
// has the button then), when nothing is open, or when the topmost panel offers no way out yet (the win
// screen before its decline shows).
#include "engine/core/Component.h"

namespace Zest {

class BackButton : public engine::Script<BackButton> {
public:
    void Update() override;
    // Returns whether a panel was asked to close.
    bool GoBack();
};

}  // namespace Zest
