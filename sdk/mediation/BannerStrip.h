#pragma once
// The banner the stand-in displays: a neutral 50-pixel strip across the bottom (or top) of the output,
// marked "Ad". Pressing it reports a click and opens nothing.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace sdk::mediation {

class BannerStrip {
public:
    // Just under the full-screen ads, over the game's interface.
    static constexpr int SortingOrder = 32766;
    static constexpr int HeightPixels = 50;

    BannerStrip(bool atTop, std::function<void()> onClick);
    ~BannerStrip();
    BannerStrip(const BannerStrip&) = delete;
    BannerStrip& operator=(const BannerStrip&) = delete;

    void SetVisible(bool visible);
    bool IsVisible() const;
    engine::Vector2 ScreenPoint() const;

private:
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::RectTransform> strip_;
};

}  // namespace sdk::mediation
