// The back key's panels: any panel that registers is closed by the key when it is the topmost open one,
// without the key knowing its type.
#include "popups/BackKeyPanels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace {

using Zest::BackKeyPanels;

// A panel on a canvas of its own, with its ways out in order.
class TestPanel : public engine::Script<TestPanel> {
public:
    engine::Handle<engine::GameObject> shown;
    std::vector<engine::Handle<engine::Button>> waysOut;
    void Awake() override {
        BackKeyPanels::Register(
            this, [this] { return shown.get(); }, [this] { return BackKeyPanels::Buttons(waysOut); });
    }
};

struct Made {
    TestPanel* panel;
    std::vector<engine::Button*> buttons;
};

Made MakePanel(const std::string& name, int order, int buttons) {
    auto* root = engine::GameObject::Create(name);
    root->AddComponent<engine::Canvas>()->sortingOrder = order;
    auto* panel = root->AddComponent<TestPanel>();
    panel->shown = engine::GameObject::Create(name + " frame", root->transform());
    Made made{panel, {}};
    for (int i = 0; i < buttons; ++i) {
        auto* button = engine::GameObject::Create(name + " button", panel->shown->transform())
                           ->AddComponent<engine::Button>();
        panel->waysOut.emplace_back(button);
        made.buttons.push_back(button);
    }
    return made;
}

struct Panels {
    Made low, high, same, later;
};

TEST(BackKeyPanels, TheTopmostOpenPanelsFirstWayOutThatCanBePressed) {
    struct Case {
        const char* what;
        std::function<void(Panels&)> script;
        std::function<engine::Button*(Panels&)> expected;
    } cases[] = {
        {"the highest canvas order", [](Panels&) {}, [](Panels& p) { return p.high.buttons[0]; }},
        // On the same order as a panel registered before it, the earlier one stays on top.
        {"a closed panel is passed over", [](Panels& p) { p.high.panel->shown->SetActive(false); },
         [](Panels& p) { return p.same.buttons[0]; }},
        {"a hidden way out gives the next one",
         [](Panels& p) { p.high.buttons[0]->gameObject()->SetActive(false); },
         [](Panels& p) { return p.high.buttons[1]; }},
        {"no way out yet: nothing, not the panel below",
         [](Panels& p) {
             for (auto* b : p.high.buttons) b->interactable = false;
         },
         [](Panels&) { return nullptr; }},
        {"a destroyed panel is forgotten",
         [](Panels& p) {
             engine::Destroy(p.high.panel->gameObject());
             engine::Engine::Current().RunFrames(1);
         },
         [](Panels& p) { return p.same.buttons[0]; }},
        {"nothing open",
         [](Panels& p) {
             for (Made* m : {&p.low, &p.high, &p.same, &p.later}) m->panel->shown->SetActive(false);
         },
         [](Panels&) { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine;
        Panels panels{MakePanel("low", 1, 1), MakePanel("high", 10, 2), MakePanel("same", 5, 1),
                      MakePanel("later", 5, 1)};
        engine.RunFrames(1);
        c.script(panels);
        EXPECT_EQ(BackKeyPanels::TopWayOut(), c.expected(panels));
    }
}

}  // namespace
