#include "flow/BackButton.h"

#include <SDL_keycode.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "popups/BackKeyPanels.h"
#include "sdk/mediation/IronSource.h"

namespace Zest {

namespace {

bool FullScreenAdShowing() {
    auto* ads = engine::Engine::Current().FindService<sdk::mediation::IronSource>();
    return ads && ads->IsFullScreenAdShowing();
}

}  // namespace

void BackButton::Update() {
    engine::Input& input = engine::Input::Get();
    if (input.GetKeyDown(SDLK_ESCAPE) || input.GetKeyDown(SDLK_AC_BACK)) GoBack();
}

bool BackButton::GoBack() {
    if (FullScreenAdShowing()) return false;
    engine::Button* wayOut = BackKeyPanels::TopWayOut();
    if (!wayOut) return false;
    wayOut->onClick.Invoke();
    return true;
}

}  // namespace Zest
