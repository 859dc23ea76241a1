#pragma once
// The panels the phone's back key (Escape) can close. Each popup frame registers as it wakes, with what
// it shows and its ways out in order (so do the two panels that are no popup: the shop and the chest
// screen); the key closes the topmost one that is open (the highest canvas order) the way its first way
// out that can be pressed does. One list per running engine.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Zest {

class BackKeyPanels : public engine::Service {
public:
    using Shown = std::function<engine::GameObject*()>;
    using WaysOut = std::function<std::vector<engine::Button*>()>;

    // Kept while the owner lives.
    static void Register(const engine::Component* owner, Shown shown, WaysOut waysOut);
    // The buttons of a list that still exist, in order.
    static std::vector<engine::Button*> Buttons(const std::vector<engine::Handle<engine::Button>>& list);
    // The way out of the topmost open panel as it stands; none when nothing is open or the topmost one
    // offers no way out yet.
    static engine::Button* TopWayOut();

private:
    struct Panel {
        engine::Handle<const engine::Component> owner;
        Shown shown;
        WaysOut waysOut;
    };
    std::vector<Panel> panels_;
};

}  // namespace Zest
