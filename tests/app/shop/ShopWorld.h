#pragma once
// One app run of the real scene for the shop's tests, on the shared headless world: the board, the game
// screens and the shop screens as the scene assembly builds them, the ads stand-in loaded (or not) and
// the flow handed over. `preset` writes saved values before the first launch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "kit/SoundController.h"
#include "popups/NoAdsPanel.h"
#include "sdk/mediation/IronSource.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "shop/ShopTutorialController.h"
#include "support/HeadlessWorld.h"
#include "tests/app/RealScene.h"

namespace shoptest {

using sdk::mediation::IronSource;

struct ShopWorld {
    explicit ShopWorld(const std::function<void()>& preset = nullptr, int width = 540, int height = 1170,
                       bool fill = true)
        : fill(fill), world(Options(preset, width, height)) {}
    ~ShopWorld() { IronSource::ResetDefaults(); }
    ShopWorld(const ShopWorld&) = delete;
    ShopWorld& operator=(const ShopWorld&) = delete;

    // The app ends and starts again on the same settings file.
    void Relaunch(bool fill = true) {
        this->fill = fill;
        world.Restart();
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
    // Part of the locked look.
    engine::Transform* Social(int i) const {
        for (engine::Transform* c : Item(i)->panelLock->transform()->children())
            if (c->gameObject()->name() == "btnFacebook" || c->gameObject()->name() == "btnInstagram")
                return c;
        ADD_FAILURE() << "no social button on item " << i;
        return nullptr;
    }
    void Tap(const engine::Transform* t) { world.Tap(t); }
    void Tap(const engine::Component* c) { world.Tap(c->transform()); }
    int Sounds(const std::string& name) const { return scene.settings.soundController->PlayCount(name); }
    const std::vector<std::string>& OpenedUrls() const { return engine::UrlOpener::Get().openedUrls(); }
    static std::string SavedItems() {
        return engine::SettingsStore::GetString(Zest::ShopManager::SHOP_DATA_KEY, "");
    }
    bool NoticeShown() const {
        return scene.settings.noAdsPanel->container->cvGroup->gameObject()->activeInHierarchy();
    }

    // Declared before the world: its launches fill them in.
    bool fill;
    testsupport::RealScene scene;
    Zest::GameController* game = nullptr;
    Zest::ShopManager* shop = nullptr;
    Zest::ShopTutorialController* offer = nullptr;
    testsupport::HeadlessWorld world;

private:
    testsupport::HeadlessOptions Options(const std::function<void()>& preset, int width, int height) {
        testsupport::HeadlessOptions options;
        options.width = width;
        options.height = height;
        options.tag = "shop";
        options.beforeLaunch = [preset, first = true]() mutable {
            testsupport::RealScene::ResetProcessState();
            if (!first) return;
            first = false;
            engine::SettingsStore::SetInt("GAME_LEVEL", 0);
            if (preset) preset();
        };
        options.onLaunch = [this](testsupport::HeadlessWorld& w) {
            scene = testsupport::RealScene::Build();
            game = scene.game;
            shop = scene.shop.shop;
            offer = scene.shop.offer;
            scene.StartAds(fill);
            scene.HandOver(w);
        };
        return options;
    }
};

}  // namespace shoptest
