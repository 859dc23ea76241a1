/*
 * Turns Escape or the phone's back key into a click on the topmost open panel's exit button.
 * GoBack gathers the known panels, keeps the one whose root canvas sorts highest and invokes that
 * button's click event, so the panel's own handlers do the closing.
 */
#include "flow/BackButton.h"

#include <SDL_keycode.h>

#include <initializer_list>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "kit/NoAdsPanel.h"
#include "kit/PopupContainer.h"
#include "screens/ChestTreasureController.h"
#include "screens/PauseScene.h"
#include "screens/WinScene.h"
#include "sdk/mediation/IronSource.h"
#include "shop/ShopManager.h"
#include "shop/ShopTutorialController.h"

namespace Zest {

namespace {

struct OpenPanel {
    int order = 0;
    // The panel's way out as it stands, or none while it offers none.
    engine::Button* closer = nullptr;
};

// Gives null when the container or its canvas group is missing, which consider treats as a panel
// that is not open.
engine::GameObject* Frame(const engine::Handle<PopupContainer>& container) {
    return container && container->cvGroup ? container->cvGroup->gameObject() : nullptr;
}

// Looked up without creating: a screen the scene does not have is not open.
template <class T>
T* Live() {
    return engine::Scene::Current().FindObjectOfType<T>();
}

bool FullScreenAdShowing() {
    auto* ads = engine::Engine::Current().FindService<sdk::mediation::IronSource>();
    return ads && ads->IsFullScreenAdShowing();
}

}  // namespace

void BackButton::Update() {
    engine::Input& input = engine::Input::Get();
    if (input.GetKeyDown(SDLK_ESCAPE) || input.GetKeyDown(SDLK_AC_BACK)) GoBack();
}

// A new panel with a way out has to be added to the list here, or the back button passes it over.
bool BackButton::GoBack() {
    if (FullScreenAdShowing()) return false;
    std::optional<OpenPanel> top;
    auto consider = [&top](engine::GameObject* panel, std::initializer_list<engine::Button*> closers) {
        if (!panel || !panel->activeInHierarchy()) return;
        OpenPanel open;
        // A panel without a root canvas keeps order 0.
        if (const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(panel->transform()))
            open.order = canvas->sortingOrder;
        // The first button that is visible and interactable wins, so the order of the list is the
        // order of preference.
        for (engine::Button* closer : closers)
            if (closer && closer->gameObject()->activeInHierarchy() && closer->interactable) {
                open.closer = closer;
                break;
            }
        // A tie keeps the panel considered earlier: with orders 5, 5 and 3 the first stays. A
        // panel without a usable button still counts, so that nothing beneath it gets closed.
        if (!top || open.order > top->order) top = open;
    };
    if (auto* notice = Live<NoAdsPanel>()) consider(Frame(notice->container), {notice->btnClose.get()});
    if (auto* settings = Live<PauseScene>())
        consider(Frame(settings->container), {settings->btnResume.get()});
    if (auto* offer = Live<ShopTutorialController>())
        consider(Frame(offer->container), {offer->btnNoThanks.get()});
    if (auto* chest = Live<ChestTreasureController>())
        consider(chest->container.get(), {chest->btnClose.get(), chest->btnNoThanks.get()});
    if (auto* shop = Live<ShopManager>())
        consider(shop->content ? shop->content->gameObject() : nullptr, {shop->btnHome.get()});
    if (auto* win = Live<WinScene>()) consider(Frame(win->container), {win->btnNoThanks.get()});
    // Stops here when the top panel offers no exit, instead of trying the next one down.
    if (!top || !top->closer) return false;
    top->closer->onClick.Invoke();
    return true;
}

}  // namespace Zest
