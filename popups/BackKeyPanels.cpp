#include "popups/BackKeyPanels.h"

#include <optional>

#include "engine/ui/Canvas.h"

namespace Zest {

void BackKeyPanels::Register(const engine::Component* owner, Shown shown, WaysOut waysOut) {
    auto& panels = engine::Engine::Current().GetService<BackKeyPanels>().panels_;
    std::erase_if(panels, [](const Panel& p) { return !p.owner; });
    panels.push_back({owner, std::move(shown), std::move(waysOut)});
}

std::vector<engine::Button*> BackKeyPanels::Buttons(const std::vector<engine::Handle<engine::Button>>& list) {
    std::vector<engine::Button*> buttons;
    for (const auto& button : list)
        if (button) buttons.push_back(button.get());
    return buttons;
}

engine::Button* BackKeyPanels::TopWayOut() {
    auto* self = engine::Engine::Current().FindService<BackKeyPanels>();
    if (!self) return nullptr;
    struct Open {
        int order = 0;
        engine::Button* wayOut = nullptr;
    };
    std::optional<Open> top;
    // A copy: a panel's getters must not see the list change under them.
    const std::vector<Panel> panels = self->panels_;
    for (const Panel& p : panels) {
        if (!p.owner) continue;
        engine::GameObject* panel = p.shown();
        if (!panel || !panel->activeInHierarchy()) continue;
        Open open;
        if (const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(panel->transform()))
            open.order = canvas->sortingOrder;
        for (engine::Button* wayOut : p.waysOut())
            if (wayOut && wayOut->gameObject()->activeInHierarchy() && wayOut->interactable) {
                open.wayOut = wayOut;
                break;
            }
        // On the same order the panel registered first stays on top.
        if (!top || open.order > top->order) top = open;
    }
    return top ? top->wayOut : nullptr;
}

}  // namespace Zest
