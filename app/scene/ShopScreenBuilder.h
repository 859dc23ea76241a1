#pragma once
// The shop panel with its twelve skins and the offer of one locked skin for a rewarded video, with every
// field set; both are the scene's shared instances. Both roots stay active; the shop's content waits
// parked off-screen and the offer's frame is hidden.
#include "app/art/CanvasOrder.h"
#include "app/scene/BoardLayout.h"
#include "engine/core/Math.h"

namespace Zest {
class GameController;
class ShopManager;
class ShopTutorialController;
}  // namespace Zest

namespace app::scene {

// Canvas orders, from the one table.
inline constexpr int ShopSortingOrder = art::CanvasOrder::Shop;
inline constexpr int ShopOfferSortingOrder = art::CanvasOrder::ShopOffer;

// Catalogue entries that carry a social-page button instead of the skin's name.
inline constexpr int ShopFacebookItem = 4;
inline constexpr int ShopInstagramItem = 7;

// Reference units (1080 wide). The panel fills the screen above the banner (ShopBannerRoom) less its
// margin; the catalogue is a grid of three columns centred in the space between the top bar and the
// button row, made smaller where that space is short.
inline constexpr float ShopMargin = 24;  // around the panel
inline constexpr float ShopBannerRoom = BoardLayout::BannerHeight;  // under the panel
inline constexpr int ShopColumns = 3;
inline constexpr engine::Vector2 ShopEntrySize{310, 340};
inline constexpr engine::Vector2 ShopEntrySpacing{24, 14};
// Inside an entry, from its top edge.
inline constexpr float ShopPictureCenter = 112;
inline constexpr engine::Vector2 ShopPictureSize{240, 144};
inline constexpr float ShopCaptionCenter = 262;
// Tall enough to stay a thumb's size in a catalogue shrunk to fit a 16:9 screen.
inline constexpr engine::Vector2 ShopSocialSize{290, 156};
// The top bar and the button row, from the panel's top and bottom edges.
inline constexpr float ShopTopBarCenter = 110;
inline constexpr float ShopButtonRowCenter = 190;
inline constexpr engine::Vector2 ShopButtonSize{460, 170};
inline constexpr float ShopButtonOffsetX = 245;
// What the catalogue keeps clear of, from the panel's top and bottom edges: the top bar and the row.
inline constexpr float ShopGridClearTop = ShopTopBarCenter + 70;
inline constexpr float ShopGridClearBottom = ShopButtonRowCenter + ShopButtonSize.y / 2;

// The offer's panel, and its parts from the panel's top edge.
inline constexpr engine::Vector2 ShopOfferPanel{860, 1160};
inline constexpr float ShopOfferPictureY = 110;  // the picture's centre above the panel's centre
inline constexpr engine::Vector2 ShopOfferPictureSize{600, 360};
inline constexpr float ShopOfferVideoCenter = 810;
inline constexpr engine::Vector2 ShopOfferVideoSize{620, 180};
inline constexpr float ShopOfferNoThanksCenter = 1030;
inline constexpr engine::Vector2 ShopOfferNoThanksSize{460, 140};

struct ShopScreens {
    Zest::ShopManager* shop = nullptr;
    Zest::ShopTutorialController* offer = nullptr;
};

// Builds both into the running engine and hands the shop to the game flow, when there is one. The art is
// drawn only when the renderer is up.
ShopScreens BuildShopScreens(Zest::GameController* game = nullptr);

}  // namespace app::scene
