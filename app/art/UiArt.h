#pragma once
// The interface's drawn art: buttons, panels, the background and the icons, all in the palette's
// colours. Every texture is drawn once per size (and colour) and cached for the running engine.
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

typedef struct _cairo cairo_t;

namespace engine {
class Texture;
}

namespace app::art {

enum class ButtonStyle { Primary, Video, Secondary };

enum class IconKind {
    Coin,
    Key,
    Star,
    StarEmpty,
    Gear,  // settings
    Shop,  // shopping bag
    Hint,  // light bulb
    Play,
    Skip,   // fast-forward
    Reset,  // circular arrow
    SoundOn,
    SoundOff,
    Vibration,
    Close,
    Lock,
    Chest,
    Hand,  // the tutorial's pointer
    Check,
    Undo,     // an arrow turning back
    AddTube,  // an empty tube and a plus
};
inline constexpr int IconKindCount = 20;

class UiArt {
public:
    // A texture sliced in nine: fixed corners of `border` texture pixels, the rest stretched.
    struct Sliced {
        std::shared_ptr<engine::Texture> texture;
        engine::Image::Border border;
    };

    static engine::Color ButtonColor(ButtonStyle style);
    static engine::Color ButtonTextColor(ButtonStyle style);

    // A rounded button of exactly this size in pixels: a soft shadow, a darker lower edge and the
    // face, which shows the button colour flat around its middle. Labels go on ButtonFace().
    static std::shared_ptr<engine::Texture> Button(ButtonStyle style, int width, int height);
    static engine::Rect ButtonFace(int width, int height);  // texture pixels, origin top left
    // The same look for buttons of any size, its corners as drawn for a `height`-pixel button.
    static Sliced SlicedButton(ButtonStyle style, int height);

    // A popup panel of exactly this size: the panel colour, the palette's corner radius, a light
    // inner edge. Put Palette::PanelBackdrop behind it as a plain colour.
    static std::shared_ptr<engine::Texture> Panel(int width, int height);
    static Sliced SlicedPanel();

    // The screen background, a vertical gradient; stretch it to the screen.
    static std::shared_ptr<engine::Texture> Background(int height = 256);

    // A square icon in one colour, with darker details of the same colour where it needs them
    // (coin rim, chest bands, the hand's outline).
    static std::shared_ptr<engine::Texture> Icon(IconKind kind, int pixelSize,
                                                 engine::Color color = engine::Color::white());
    // The mark of a button that plays a rewarded video: the white play mark on a dot of the video button
    // colour, ringed in white so that it stands out on a green button too.
    static std::shared_ptr<engine::Texture> VideoBadge(int pixelSize);
    // The hint's arrow, pointing down: a rounded shaft and head in the primary button's amber with its
    // darker lower edge, a light stripe and a soft shadow; 3 wide to 4 tall.
    static constexpr int HintArrowHeight = 128;
    static std::shared_ptr<engine::Texture> HintArrow();
    // Paints the icon into the unit square of the context's user space.
    static void PaintIcon(cairo_t* cr, IconKind kind, engine::Color color);
    // Paints the button of this size in pixels as Button() draws it, for caches of their own.
    static void DrawButton(cairo_t* cr, ButtonStyle style, int width, int height);
};

}  // namespace app::art
