#include "screens/StartScene.h"

namespace Zest {

void StartScene::Awake() {
    if (btnReset) btnReset->onClick.Subscribe(this, [this] { HandleOn_ButtonResetClicked(); });
}

void StartScene::Show() {
    if (container) container->SetActive(true);
}

void StartScene::Hide() {
    if (container) container->SetActive(false);
}

// No sound: the progress reset is deliberately quiet. It used to store level -1 and enter the win, which
// showed the win screen of a "Level 0" nobody played and paid its coins; the flow now starts level 0.
void StartScene::HandleOn_ButtonResetClicked() {
    OnResetProgressClicked.Invoke();
}

}  // namespace Zest
