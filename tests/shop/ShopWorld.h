#pragma once
// One app run with the board, the game screens and the shop screens as the scene assembly builds them,
// on the simulated clock with a headless renderer and a settings store in a temporary folder. The ads
// stand-in is scriptable per case; `preset` writes saved values before the run starts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/scene/ShopScreenBuilder.h"
#include "engine/core/Scene.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "flow/GameController.h"
#include "screens/GameScreensWorld.h"
#include "sdk/mediation/IronSource.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "shop/ShopTutorialController.h"

namespace shoptest {

using sdk::mediation::IronSource;

struct ShopWorld : screenstest::GameWorld {
    explicit ShopWorld(const std::function<void()>& preset = nullptr, int width = 540, int height = 1170,
                       bool fill = true)
        : GameWorld(0, fill, width, height, preset) {
        shop = shopScreens.shop;
        offer = shopScreens.offer;
    }

    // The app ends and starts again on the same settings file.
    void Relaunch(bool fill = true) {
        GameWorld::Relaunch(fill);
        shop = shopScreens.shop;
        offer = shopScreens.offer;
    }

    // The shop opened and its slide finished.
    void OpenShop() {
        shop->Show();
        world.RunSeconds(0.5);
    }

    Zest::ShopItem* Item(int i) const { return shop->shopItems[std::size_t(i)].get(); }
    bool Selected(int i) const {
        auto* outline = Item(i)->panelUnlock->GetComponent<engine::Outline>();
        return outline && outline->enabled();
    }
    bool Owned(int i) const {
        return Item(i)->IsUnlocked() && Item(i)->panelUnlock->activeSelf() &&
               !Item(i)->panelLock->activeSelf();
    }
    engine::Transform* Social(int i) const {
        for (engine::Transform* c : Item(i)->transform()->children())
            if (c->gameObject()->name() == "btnFacebook" || c->gameObject()->name() == "btnInstagram")
                return c;
        ADD_FAILURE() << "no social button on item " << i;
        return nullptr;
    }
    void Tap(const engine::Transform* t) { world.Tap(t); }
    using GameWorld::Tap;
    int Sounds(const std::string& name) const { return world.screens.soundController->PlayCount(name); }
    const std::vector<std::string>& OpenedUrls() const { return engine::UrlOpener::Get().openedUrls(); }
    static std::string SavedItems() {
        return engine::SettingsStore::GetString(Zest::ShopManager::SHOP_DATA_KEY, "");
    }
    bool NoticeShown() const {
        return world.screens.noAdsPanel->container->cvGroup->gameObject()->activeInHierarchy();
    }

    Zest::ShopManager* shop = nullptr;
    Zest::ShopTutorialController* offer = nullptr;
};

}  // namespace shoptest
