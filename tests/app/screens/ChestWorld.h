#pragma once
// One app run for the chest bonus: the settings world (game flow, sounds, the no-video notice), the shop
// screens with a chosen set of owned skins, the ads stand-in loaded (or not), and the chest screen's
// template, copied per visit as the win screen does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/ChestScreenBuilder.h"
#include "app/scene/ShopScreenBuilder.h"
#include "base/JsonUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "screens/ChestTreasureController.h"
#include "sdk/mediation/IronSource.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "tests/app/RealScene.h"
#include "tests/app/screens/ScreensWorld.h"

namespace screenstest {

struct ChestWorld {
    // `owned`: the saved owned skins before the shop starts (empty: a first start, item 0 only).
    explicit ChestWorld(const std::vector<int>& owned = {}, bool fill = true, int width = 540,
                        int height = 1170)
        : world(Options(owned, width, height)) {
        shop = app::scene::BuildShopScreens().shop;
        testsupport::RealScene::StartAds(fill, world.game);
        chestTemplate = app::scene::BuildChestScreenTemplate();
        // The ads load.
        world.RunSeconds(2);
    }
    ~ChestWorld() { sdk::mediation::IronSource::ResetDefaults(); }
    ChestWorld(const ChestWorld&) = delete;
    ChestWorld& operator=(const ChestWorld&) = delete;

    // A fresh copy shown, as the win screen opens it; its finish counts into `finished`.
    Zest::ChestTreasureController* Open() {
        copy = engine::Instantiate(chestTemplate.get());
        chest = copy->GetComponent<Zest::ChestTreasureController>();
        // The shop as the win screen hands it to each copy.
        chest->shop = Zest::GameController::MakeShopAccess();
        chest->Show([this] { ++finished; });
        world.RunFrames(1);
        return chest;
    }
    // The copy goes, as the win screen's finish destroys it.
    void Close() {
        engine::Destroy(copy.get());
        world.RunFrames(1);
    }

    Zest::ChestTreasureItem* Chest(int i) const { return chest->chests[std::size_t(i)].get(); }
    // Taps a chest and lets it open and show what it holds (0.9 s after the tap).
    void TapChest(int i, double thenSeconds = 0.95) {
        world.Tap(Chest(i)->transform());
        world.RunSeconds(thenSeconds);
    }
    static bool Shown(const engine::Handle<engine::Button>& b) {
        return b->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go->activeInHierarchy(); }
    int KeysShown() const {
        int n = 0;
        for (const auto& key : chest->goKeys) n += key->activeInHierarchy() ? 1 : 0;
        return n;
    }
    int Sounds(const std::string& name) const { return world.screens.soundController->PlayCount(name); }
    bool NoticeShown() const {
        return world.screens.noAdsPanel->container->cvGroup->gameObject()->activeInHierarchy();
    }
    // Coins in flight under the copy's coin layer (the template coin stays inactive).
    int FlyingCoins() const {
        int n = 0;
        for (engine::Transform* c : chest->moneyRunAnim->transform()->children())
            n += c->gameObject()->activeSelf();
        return n;
    }
    Zest::GameController* game() const { return world.game; }

    ScreensWorld world;
    Zest::ShopManager* shop = nullptr;
    engine::Handle<engine::GameObject> chestTemplate;
    engine::Handle<engine::GameObject> copy;
    Zest::ChestTreasureController* chest = nullptr;
    int finished = 0;

private:
    static testsupport::HeadlessOptions Options(const std::vector<int>& owned, int width, int height) {
        testsupport::HeadlessOptions options;
        options.width = width;
        options.height = height;
        options.tag = "chest";
        // Nothing the screens do may raise an error the engine has to catch.
        options.errorsFail = true;
        options.beforeLaunch = [owned] {
            sdk::mediation::IronSource::ResetDefaults();
            if (!owned.empty())
                engine::SettingsStore::SetString(Zest::ShopManager::SHOP_DATA_KEY,
                                                 Zest::JsonUtils::SerializeObject(owned));
        };
        return options;
    }
};

}  // namespace screenstest
