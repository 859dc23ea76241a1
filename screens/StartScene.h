#pragma once
// The overlay shown while a level waits for the player's first move, with a reset back to the first level.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Zest {

class StartScene : public engine::Script<StartScene> {
public:
    // Made by the scene's build (SharedInstances::Make); none before it and after the scene.
    static inline engine::Handle<StartScene> SharedInstance;

    engine::Handle<engine::GameObject> container;
    engine::Handle<engine::Button> btnReset;
    // The progress reset asked for; the game flow takes the player back to the first level.
    engine::Event<> OnResetProgressClicked;

    void Awake() override;

    void Show();
    void Hide();
    void HandleOn_ButtonResetClicked();
};

}  // namespace Zest
