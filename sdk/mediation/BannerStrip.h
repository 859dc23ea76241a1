#pragma once
// The banner the stand-in displays: a neutral strip across the bottom (or top) of the output, marked
// "Ad", 50 density-independent points tall as a real banner is: on a phone 360 points across the game,
// 50 pixels; on one twice as dense, 100. Pressing it reports a click and opens nothing.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace sdk::mediation {

class BannerStrip {
public:
    // Just under the full-screen ads, over the game's interface.
    static constexpr int SortingOrder = 32766;
    // Points tall, and the width in points of the screen it is drawn for (a phone's, in portrait).
    static constexpr int HeightPoints = 50;
    static constexpr int ScreenWidthPoints = 360;

    // Sets a canvas's scaler so one canvas unit is one point, as the banner's canvas has it (a backing
    // drawn under the banner, HeightPoints tall, then matches it at every size).
    static void ScaleInPoints(engine::CanvasScaler& scaler);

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
