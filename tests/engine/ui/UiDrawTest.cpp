/*
 * Builds small canvases, renders them and compares single output pixels with the colour that
 * layout and blending should give there. The scenes work in canvas units at two per pixel, with
 * unit y pointing up and pixel y pointing down, so each sample point is worked out from the
 * rectangle's size and centre. After a change the tests render again before they sample, and
 * further samples of the same state reuse that frame. The text tests also count rasterisations, to
 * show which changes cost a new raster and which do not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::Describe;
using uitest::Near;
using uitest::UiScene;

namespace {

const Color kBlack = Color::black();
const Color kWhite = Color::white();

// A white square of 200 units (100 pixels) at the centre of a black 540 x 1170 output: pixels 220..320
// across and 535..635 down; its quarters are centred 25 pixels from the middle.
struct SquareScene : UiScene {
    // Initialised before the constructor body runs, which needs it as the square's parent.
    Canvas* canvas = MakeCanvas();
    Image* image = nullptr;
    SquareScene() {
        RectTransform* rt =
            MakeRect("Square", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
        image = rt->gameObject()->AddComponent<Image>();
    }
};

constexpr Vector2 kMiddle{270, 585};
// Pixel y grows downwards, so kTop has the smaller y.
constexpr Vector2 kLeft{245, 585}, kRight{295, 585}, kTop{270, 560}, kBottom{270, 610};
constexpr Vector2 kUpperLeft{245, 560}, kUpperRight{295, 560}, kLowerLeft{245, 610}, kLowerRight{295, 610};

// One fill setting with points that must be white and points that must stay black. What origin
// means depends on the method: 0 is left for Horizontal but bottom for Vertical and Radial360, and
// 1 is right, top and right in turn.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vector2> lit, dark;
};

class UiImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiImageFill, DrawsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    SquareScene scene;
    scene.image->type = Image::Type::Filled;
    scene.image->fillMethod = c.method;
    scene.image->fillOrigin = c.origin;
    scene.image->fillClockwise = c.clockwise;
    scene.image->fillAmount = c.amount;
    // One render serves all the points below, since nothing changes between the samples.
    scene.renderer.RenderFrame();
    for (Vector2 p : c.lit) {
        Color got = scene.PixelAt(p);
        EXPECT_TRUE(Near(got, kWhite)) << "at " << p.x << "," << p.y << " " << Describe(got);
    }
    for (Vector2 p : c.dark) {
        Color got = scene.PixelAt(p);
        EXPECT_TRUE(Near(got, kBlack)) << "at " << p.x << "," << p.y << " " << Describe(got);
    }
}

using M = Image::FillMethod;
// Points sit close to the expected edge where that matters. A quarter from the bottom fills 25 of
// the 100 pixels, rows 610 to 635, so 625 is lit and 605 dark; from the top it fills 535 to 560,
// so 545 is lit and 565 dark. Clockwise from the bottom sweeps to the left first, which lights the
// lower left quarter; three quarters clockwise from the right leave only the upper right dark.
INSTANTIATE_TEST_SUITE_P(
    UiCases, UiImageFill,
    ::testing::Values(
        FillCase{"HalfFromTheLeft", M::Horizontal, 0, true, 0.5f, {kLeft, {222, 585}}, {kRight, {318, 585}}},
        FillCase{"HalfFromTheRight", M::Horizontal, 1, true, 0.5f, {kRight}, {kLeft}},
        FillCase{"QuarterFromTheBottom", M::Vertical, 0, true, 0.25f, {{270, 625}}, {{270, 605}, kTop}},
        FillCase{"QuarterFromTheTop", M::Vertical, 1, true, 0.25f, {{270, 545}}, {{270, 565}, kBottom}},
        FillCase{"RadialQuarterClockwiseFromTheBottom",
                 M::Radial360,
                 0,
                 true,
                 0.25f,
                 {kLowerLeft},
                 {kLowerRight, kUpperLeft, kUpperRight}},
        FillCase{"RadialQuarterAnticlockwiseFromTheBottom",
                 M::Radial360,
                 0,
                 false,
                 0.25f,
                 {kLowerRight},
                 {kLowerLeft, kUpperLeft, kUpperRight}},
        FillCase{"RadialHalfAnticlockwiseFromTheTop",
                 M::Radial360,
                 2,
                 false,
                 0.5f,
                 {kUpperLeft, kLowerLeft},
                 {kUpperRight, kLowerRight}},
        FillCase{"RadialThreeQuartersFromTheRight",
                 M::Radial360,
                 1,
                 true,
                 0.75f,
                 {kLowerRight, kLowerLeft, kUpperLeft},
                 {kUpperRight}},
        FillCase{
            "RadialFull", M::Radial360, 3, true, 1, {kUpperLeft, kUpperRight, kLowerLeft, kLowerRight}, {}},
        FillCase{"Empty", M::Horizontal, 0, true, 0, {}, {kMiddle, kLeft, kRight}}),
    [](const auto& info) { return std::string(info.param.name); });

// Opacity of the group on the panel, then of the group on the square itself; grey is their
// product, as in 0.5 x 0.5 = 0.25.
struct GroupCase {
    float outer, inner;
    float grey;  // white over black at the combined opacity
};

class UiCanvasGroupAlpha : public ::testing::TestWithParam<GroupCase> {};

TEST_P(UiCanvasGroupAlpha, MultipliesTheSubtreesOpacity) {
    const GroupCase c = GetParam();
    SquareScene scene;
    RectTransform* panel = UiScene::MakeFullScreen("Panel", scene.canvas->transform());
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = c.outer;
    // The panel fills the canvas, so the square is still centred on kMiddle under its new parent.
    scene.image->transform()->SetParent(panel);
    // This group shares its object with the Image, so the test also shows that a group fades the
    // graphic beside it and not just its children.
    scene.image->gameObject()->AddComponent<CanvasGroup>()->alpha = c.inner;
    Color got = scene.Render(kMiddle);
    EXPECT_TRUE(Near(got, Color(c.grey, c.grey, c.grey))) << Describe(got);
}

INSTANTIATE_TEST_SUITE_P(UiAlphas, UiCanvasGroupAlpha,
                         ::testing::Values(GroupCase{1, 1, 1}, GroupCase{0.5f, 1, 0.5f},
                                           GroupCase{0.5f, 0.5f, 0.25f}, GroupCase{0, 1, 0},
                                           GroupCase{1, 0, 0}));

// The red cover is 50 pixels wide and lies wholly within the white square, so the middle pixel
// tells which of the two was drawn last.
TEST(UiDrawOrder, LaterSiblingsDrawOnTopAndInactiveOnesNotAtAll) {
    SquareScene scene;
    RectTransform* cover =
        UiScene::MakeRect("Cover", scene.canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    cover->gameObject()->AddComponent<Image>()->color = Color(1, 0, 0);
    EXPECT_TRUE(Near(scene.Render(kMiddle), Color(1, 0, 0)));
    cover->SetAsFirstSibling();
    EXPECT_TRUE(Near(scene.Render(kMiddle), kWhite));
    // Red returning here proves that the cover was still being drawn beneath the square.
    scene.image->gameObject()->SetActive(false);
    EXPECT_TRUE(Near(scene.Render(kMiddle), Color(1, 0, 0)));
}

TEST(UiDrawOrder, HigherSortingOrderCanvasDrawsOver) {
    SquareScene scene;
    // Made after the square's canvas but given a lower order, so creation order alone would put it
    // on top.
    Canvas* under = scene.MakeCanvas(-1);
    RectTransform* rt = UiScene::MakeFullScreen("Backdrop", under->transform());
    rt->gameObject()->AddComponent<Image>()->color = Color(0, 0, 1);
    EXPECT_TRUE(Near(scene.Render(kMiddle), kWhite));
    // A corner outside the square, where blue proves the backdrop is drawn and not merely hidden.
    EXPECT_TRUE(Near(scene.Render({10, 10}), Color(0, 0, 1)));
}

TEST(UiButtonLook, NotInteractableButtonIsDimmed) {
    SquareScene scene;
    auto* button = scene.image->gameObject()->AddComponent<Button>();
    scene.engine.Frame();
    EXPECT_TRUE(Near(scene.Render(kMiddle), kWhite));
    button->interactable = false;
    // Lets the button respond to the new state before the picture is taken.
    scene.engine.Frame();
    // Grey at 0.78, half transparent over black.
    EXPECT_TRUE(Near(scene.Render(kMiddle), Color(0.39f, 0.39f, 0.39f))) << Describe(scene.PixelAt(kMiddle));
    // The dimming must not be written into the image's own colour, or the original would be lost
    // when the button is enabled again.
    EXPECT_EQ(scene.image->color, kWhite);
}

TEST(UiOutline, DrawsTheEffectColourAroundTheGraphic) {
    SquareScene scene;
    scene.image->color = Color(0, 1, 0);
    auto* outline = scene.image->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color(1, 0, 0, 1);
    // The square's edges are at x 320 and y 535, so the outline reaches x 325 and y 530. The
    // sample at 323 is inside the right band, 532 inside the top band, and 330 is past the
    // outline. The top band shows that the effect also appears on the side away from the offset,
    // whose negative y points down.
    outline->effectDistance = {10, -10};  // 5 pixels
    EXPECT_TRUE(Near(scene.Render({323, 585}), Color(1, 0, 0)));
    EXPECT_TRUE(Near(scene.PixelAt({270, 532}), Color(1, 0, 0)));
    EXPECT_TRUE(Near(scene.PixelAt(kMiddle), Color(0, 1, 0)));
    EXPECT_TRUE(Near(scene.PixelAt({330, 585}), kBlack));
    outline->SetEnabled(false);
    // Without the outline the same point falls outside the square and shows the clear colour.
    EXPECT_TRUE(Near(scene.Render({323, 585}), kBlack));
}

TEST(UiRawImage, ShowsTheChosenPartOfItsTexture) {
    SquareScene scene;
    // The RawImage goes on the same object, so the white Image is switched off to keep it out of
    // the samples.
    scene.image->SetEnabled(false);
    // Left half red, right half blue.
    std::shared_ptr<Texture> tex = Texture::Streaming(8, 8);
    // A failed creation ends the test here, before the pointer is used.
    ASSERT_TRUE(tex);
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The colour depends on x alone, so the samples hold whichever way up the texture is
            // drawn.
            unsigned char red = x < 4 ? 255 : 0;
            pixels.insert(pixels.end(), {red, 0, static_cast<unsigned char>(255 - red), 255});
        }
    // The second argument is the length of a row in bytes: 8 pixels of 4 bytes.
    tex->Update(pixels.data(), 8 * 4);
    auto* raw = scene.image->gameObject()->AddComponent<RawImage>();
    raw->texture = tex;
    EXPECT_TRUE(Near(scene.Render({225, 585}), Color(1, 0, 0)));
    EXPECT_TRUE(Near(scene.PixelAt({315, 585}), Color(0, 0, 1)));
    // Starts at three quarters of the width and takes a quarter, which is texture columns 6 and 7.
    // Both are blue, so the left end that was red turns blue.
    raw->uvRect = {0.75f, 0, 0.25f, 1};
    EXPECT_TRUE(Near(scene.Render({225, 585}), Color(0, 0, 1)));
}

TEST(UiImageSliced, KeepsTheBorderAtItsSizeAndStretchesTheMiddle) {
    SquareScene scene;
    // 8 x 8 texture: a 2-pixel red frame around blue.
    std::shared_ptr<Texture> tex = Texture::Streaming(8, 8);
    ASSERT_TRUE(tex);
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Columns and rows 0, 1, 6 and 7 form the frame, leaving a 4 x 4 blue middle.
            bool frame = x < 2 || x > 5 || y < 2 || y > 5;
            pixels.insert(pixels.end(), {static_cast<unsigned char>(frame ? 255 : 0), 0,
                                         static_cast<unsigned char>(frame ? 0 : 255), 255});
        }
    tex->Update(pixels.data(), 8 * 4);
    scene.image->sprite = tex;
    scene.image->type = Image::Type::Sliced;
    // Matches the 2-pixel frame painted above; a different border would let the stretched middle
    // take in some red.
    scene.image->border = {2, 2, 2, 2};
    scene.image->pixelsPerUnitMultiplier = 0.1f;  // a texture pixel is 10 units: the frame is 10 pixels
    scene.image->rectTransform()->SetSizeDelta({400, 200});  // pixels 170..370 across, 535..635 down

    EXPECT_TRUE(Near(scene.Render({175, 585}), Color(1, 0, 0)));
    EXPECT_TRUE(Near(scene.PixelAt({365, 585}), Color(1, 0, 0)));
    EXPECT_TRUE(Near(scene.PixelAt({270, 540}), Color(1, 0, 0)));
    // This sample tells slicing from plain stretching. Sliced, the left frame ends at x 180 and
    // 185 is blue; stretched as a whole, the frame would take 2/8 of 200 pixels, reach x 220 and
    // make 185 red.
    EXPECT_TRUE(Near(scene.PixelAt({185, 585}), Color(0, 0, 1)));
    EXPECT_TRUE(Near(scene.PixelAt({270, 585}), Color(0, 0, 1)));
    // Only the middle is left out, so the clear colour shows through.
    scene.image->fillCenter = false;
    EXPECT_TRUE(Near(scene.Render({270, 585}), kBlack));
}

TEST(UiWorldSpaceCanvas, IsDrawnThroughItsCamera) {
    UiScene scene;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // The size is half the visible height, so 10 world units fill 1170 pixels.
    cam->orthographicSize = 5;  // 117 pixels per unit on a 1170-pixel-high output

    GameObject* go = GameObject::Create("Board Canvas");
    RectTransform* rt = RectTransform::Of(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera = cam;
    rt->SetSizeDelta({4, 4});
    // Centred on x 1 and 4 units wide, the canvas spans x -1..3 and y -2..2. The tile hangs from
    // its lower left corner, and moving the canvas off centre shows that its position is applied.
    rt->SetPosition({1, 0, 0});
    RectTransform* tile = UiScene::MakeRect("Tile", rt, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    tile->gameObject()->AddComponent<Image>()->color = Color(1, 1, 0);

    // The tile spans world x -1..0 and y -2..-1: pixels 153..270 across, 702..819 down.
    EXPECT_TRUE(Near(scene.Render({210, 760}), Color(1, 1, 0)));
    // Just outside the tile: 20 pixels right of its edge, then 22 pixels above it.
    EXPECT_TRUE(Near(scene.PixelAt({290, 760}), kBlack));
    EXPECT_TRUE(Near(scene.PixelAt({210, 680}), kBlack));
}

// One line of text in a rectangle large enough to show where the glyphs land.
struct TextScene : UiScene {
    Canvas* canvas = MakeCanvas();
    Text* text = nullptr;
    // 800 x 200 units at the centre: pixels 70..470 across, 535..635 down.
    TextScene() {
        RectTransform* rt =
            MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200});
        text = rt->gameObject()->AddComponent<Text>();
        text->text = "Level 12";
        text->fontSize = 80;  // 40 pixels
    }
    // Brightest pixel in a block of the output.
    float Brightest(int x0, int y0, int x1, int y1) {
        // Reads green only and samples every second pixel each way, with x1 and y1 excluded. That
        // suits white glyphs on black; a stroke one pixel wide could slip between samples. An
        // empty block gives 0.
        float best = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) best = std::max(best, renderer.ReadPixel(x, y).g);
        return best;
    }
};

TEST(UiText, IsNotRasterisedAgainUntilItChanges) {
    TextScene scene;
    scene.engine.RunFrames(3);
    EXPECT_EQ(scene.text->rasterizations(), 1);

    // Colour and opacity can be applied when the finished raster is drawn, so the count must stay
    // at 1.
    scene.text->color = Color(1, 0, 0, 0.5f);
    scene.engine.RunFrames(2);
    EXPECT_EQ(scene.text->rasterizations(), 1);

    scene.text->text = "Level 13";
    scene.engine.RunFrames(2);
    EXPECT_EQ(scene.text->rasterizations(), 2);

    scene.text->fontSize = 60;
    // Separates the two changes. Without this frame, size and style could share one raster and the
    // final count would be 3 instead of 4.
    scene.engine.Frame();
    scene.text->fontStyle = FontStyle::Bold;
    scene.engine.RunFrames(2);
    EXPECT_EQ(scene.text->rasterizations(), 4);
}

TEST(UiText, RasterisesAtTheCanvasPixelScale) {
    TextScene scene;
    scene.engine.Frame();
    // Kept in canvas units from the first scale, to compare with the size after the resize.
    Vector2 half = scene.text->renderedSize();
    // A 1080-pixel-wide output has twice the pixels per unit: a new raster, the same size in units.
    scene.renderer.Resize(1080, 2340);
    scene.engine.Frame();
    EXPECT_EQ(scene.text->rasterizations(), 2);
    // Rounding to whole pixels differs between the two scales, hence the tolerance of 2 units.
    EXPECT_NEAR(scene.text->renderedSize().y, half.y, 2);
    EXPECT_GT(half.y, 70);  // about one line of an 80-unit font
    EXPECT_LT(half.y, 110);
}

struct AlignCase {
    TextAnchor alignment;
    bool left, right, top, bottom;  // which quarters of the rectangle hold glyphs
};

class UiTextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(UiTextAlignment, PutsTheGlyphsWhereAsked) {
    const AlignCase c = GetParam();
    TextScene scene;
    // Short enough that centred text stays clear of both side blocks sampled below.
    scene.text->text = "Hi";
    scene.text->alignment = c.alignment;
    scene.renderer.RenderFrame();
    auto lit = [](float v) { return v > 0.5f; };
    // The side blocks are the outer 100 pixels at each end of the 400-pixel rectangle, while top
    // and bottom split its full width at the middle row. A centred line crosses that row, so it
    // counts as both top and bottom.
    EXPECT_EQ(lit(scene.Brightest(70, 535, 170, 635)), c.left);
    EXPECT_EQ(lit(scene.Brightest(370, 535, 470, 635)), c.right);
    EXPECT_EQ(lit(scene.Brightest(70, 535, 470, 585)), c.top);
    EXPECT_EQ(lit(scene.Brightest(70, 586, 470, 635)), c.bottom);
    EXPECT_LT(scene.Brightest(0, 0, 540, 530), 0.05f);  // nothing outside the rectangle
}

INSTANTIATE_TEST_SUITE_P(UiAnchors, UiTextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, true, false, true, false},
                                           AlignCase{TextAnchor::MiddleCenter, false, false, true, true},
                                           AlignCase{TextAnchor::LowerRight, false, true, false, true}));

TEST(UiText, ShadowDrawsADarkCopyBehindTheGlyphs) {
    TextScene scene;
    // Blue tells all three apart: glyphs are high in green, the background has blue but no green,
    // and the shadow has neither.
    scene.renderer.clearColor = Color(0, 0, 1);
    scene.text->text = "I";
    scene.text->alignment = TextAnchor::MiddleCenter;
    scene.text->fontSize = 200;
    scene.text->shadow = true;
    scene.text->shadowColor = Color(0, 0, 0, 1);
    scene.text->shadowDistance = {30, -30};  // 15 pixels right and down
    scene.text->shadowSoftness = 2;
    scene.renderer.RenderFrame();
    // Find the glyph's bar in the middle row, then look right of it, inside the shadow.
    int barRight = -1;
    // Keeps overwriting barRight, so it ends as the last bright column, the bar's right edge; it
    // stays -1 if no glyph was drawn.
    for (int x = 200; x < 340; ++x)
        if (scene.renderer.ReadPixel(x, 585).g > 0.9f) barRight = x;
    ASSERT_GT(barRight, 0);
    // The shadow's right edge lies about 15 pixels past the bar's, so 8 pixels past it is inside
    // the shadow as long as the bar is wider than about 7. The large font provides that width.
    Color shadow = scene.renderer.ReadPixel(barRight + 8, 600);
    EXPECT_LT(shadow.b, 0.4f) << Describe(shadow);
    // Glyphs and shadow together count as a single rasterisation.
    EXPECT_EQ(scene.text->rasterizations(), 1);
}

}  // namespace
