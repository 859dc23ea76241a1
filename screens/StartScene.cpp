/*
 * Registers itself as the shared instance on waking, toggles its container, and answers a reset
 * click by storing the level first and raising the event second, so listeners read the new value.
 */
#include "screens/StartScene.h"

#include "progress/PlayerProgress.h"

namespace Zest {

void StartScene::Awake() {
    SharedInstance = engine::Handle<StartScene>(this);
    if (btnReset) btnReset->onClick.Subscribe(this, [this] { HandleOn_ButtonResetClicked(); });
}

void StartScene::Show() {
    if (container) container->SetActive(true);
}

void StartScene::Hide() {
    if (container) container->SetActive(false);
}

// No sound: the progress reset is deliberately quiet.
void StartScene::HandleOn_ButtonResetClicked() {
    PlayerProgress::SetLevel(-1);
    OnResetProgressClicked.Invoke();
}

}  // namespace Zest
