#pragma once
// The stacking order of the game's canvases, bottom to top, in one table so that no two screens pick the
// same number and a new screen's place is decided here. The loading screen and the ads stand-in's own
// canvases (banner, full-screen ad) sit above all of these.
namespace app::art {

class CanvasOrder {
public:
    static constexpr int GameDisplay = 100;
    static constexpr int Start = 110;
    static constexpr int Tutorial = 120;
    static constexpr int Lose = 150;
    static constexpr int Win = 160;
    static constexpr int Shop = 170;
    // The chest bonus opens over the win screen; the unlock offer over the shop.
    static constexpr int Chest = 175;
    static constexpr int ShopOffer = 180;
    static constexpr int Settings = 200;
    // The rating dialog opens from the settings and win screens, over both.
    static constexpr int RatingDialog = 250;
    // The developer popups of the diagnostic mode.
    static constexpr int DevPopups = 260;
    // The no-video notice answers a button of any screen, so it is above them all.
    static constexpr int NoAds = 300;
};

}  // namespace app::art
