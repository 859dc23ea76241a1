#pragma once
// The shop's drawn art: a skin's picture (a small pile of its balls), the highlight frame of the random
// draw, the home mark and the rays of the unlock celebration. A skin's picture is painted at the pixel
// size it is shown at and kept in the bounded ShownArtCache; the rest is drawn once per size.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Texture;
}

namespace app::art {

class ShopArt {
public:
    // A skin's picture: three balls in a row with a fourth on top of their middle.
    static constexpr int PictureBalls = 4;
    // Height of the picture per unit of width.
    static constexpr float PictureAspect = 0.6f;
    // The ball id shown at each place of the picture.
    static int PictureBallId(int slot);
    // The square that ball `slot` is drawn into, as fractions of the picture from its top left corner;
    // the ball's own colour shows at BallArt::ColorSamplePoint of that square. In a picture of another
    // shape (height ÷ width) the pile keeps its own and is centred, so the balls stay round.
    static engine::Rect PictureBallSquare(int slot, float aspect = PictureAspect);

    // Painted on first request at exactly this size in pixels, then kept in the bounded cache.
    static std::shared_ptr<engine::Texture> SkinPicture(int skin, int width, int height);
    static std::string SkinPictureKey(int skin, int width, int height);
    // A rounded frame in the coin colour with a soft glow, transparent inside.
    static std::shared_ptr<engine::Texture> PickFrame(int width, int height);
    // A house, for the button that leaves the shop.
    static std::shared_ptr<engine::Texture> Home(int pixelSize, engine::Color color);
    // The two social networks' marks in one colour: a rounded square with an "f", a camera.
    static std::shared_ptr<engine::Texture> Facebook(int pixelSize, engine::Color color);
    static std::shared_ptr<engine::Texture> Instagram(int pixelSize, engine::Color color);
    // A burst of soft light rays in the coin colour.
    static std::shared_ptr<engine::Texture> Rays(int pixelSize);
};

}  // namespace app::art
