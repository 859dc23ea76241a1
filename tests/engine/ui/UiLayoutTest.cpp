/*
 * Checks where interface rectangles land on screen, from canvas scaling through anchors, pivots
 * and nesting to grid layout. Each test builds a small tree in a UiScene, places it in canvas
 * units and compares the result with numbers worked out by hand. Anchored positions count y
 * upward, while pixel rects count y downward from the output's top-left corner. The default 540 x
 * 1170 output has a scale of 0.5, so the canvas is 1080 x 2340 units. Setters show in PixelRect()
 * at once, whereas the tests run a frame before they check a resize or a grid.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/core/Scene.h"
#include "engine/ui/GridLayoutGroup.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Compares in output pixels and checks each value separately, so a failure shows whether position
// or size is off. The hundredth of a pixel absorbs float rounding through the scale factor.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

struct ScalingCase {
    int width, height;
    // Weight of the height in the scale: 0 goes by the width alone, 1 by the height alone.
    float match;
    float scale;  // pixels per canvas unit
};

class UiCanvasScaling : public ::testing::TestWithParam<ScalingCase> {};

// The badge's own top-right corner is its pivot, tied to the canvas's top-right corner. Its left
// edge is therefore 20 + 200 = 220 units in from the right: at 540 pixels and scale 0.5 that is x
// = 540 - 110 = 430, with y = 15.
TEST_P(UiCanvasScaling, TopRightRectLandsAtItsCornerOffset) {
    const ScalingCase c = GetParam();
    UiScene scene(c.width, c.height);
    Canvas* canvas = scene.MakeCanvas(0, c.match);
    RectTransform* badge =
        UiScene::MakeRect("Badge", canvas->transform(), {1, 1}, {1, 1}, {-20, -30}, {200, 100});

    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The canvas is the output divided by the scale, so it need not be 1080 x 1920: a 540 x 1170
    // output with match 1 gives about 886 x 1920 units.
    Vector2 units = canvas->rectTransform()->size();
    EXPECT_NEAR(units.x * c.scale, float(c.width), 0.01f);
    EXPECT_NEAR(units.y * c.scale, float(c.height), 0.01f);
    const float s = c.scale;
    ExpectRect(badge->PixelRect(), {float(c.width) - 220 * s, 30 * s, 200 * s, 100 * s});
}

// The width alone gives 540 / 1080 = 0.5 and the height alone 1170 / 1920 = 0.609375. Half way
// between, the scale is their geometric mean, sqrt(0.5 x 0.609375) = 0.551985; an arithmetic mean
// would be 0.5547 and fail the test.
INSTANTIATE_TEST_SUITE_P(UiWindows, UiCanvasScaling,
                         ::testing::Values(ScalingCase{540, 1170, 0, 0.5f}, ScalingCase{1080, 2340, 0, 1.0f},
                                           ScalingCase{540, 1170, 1, 0.609375f},
                                           ScalingCase{540, 1170, 0.5f, 0.5519850f},
                                           ScalingCase{1080, 1920, 0.5f, 1.0f}));

struct AnchorCase {
    // Also becomes the suffix of the generated test name, so it must be unique and hold nothing
    // but letters, digits and underscores.
    const char* name;
    // On an axis where both anchors are equal, size is the rect's own size. Where they differ, it
    // is added to the span between them, so a negative size leaves margins.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect pixels;  // on a 540 x 1170 output: half a pixel per canvas unit, canvas 1080 x 2340
};

class UiRectTransformPlacement : public ::testing::TestWithParam<AnchorCase> {};

// No frame runs between the setters and the check, so PixelRect() has to work from the current
// values.
TEST_P(UiRectTransformPlacement, AnchorsPivotAndSizeGiveTheScreenRect) {
    const AnchorCase c = GetParam();
    UiScene scene;
    Canvas* canvas = scene.MakeCanvas();
    GameObject* go = GameObject::Create(c.name, canvas->transform());
    RectTransform* rt = RectTransform::Of(go);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.size);
    rt->SetAnchoredPosition(c.position);
    ExpectRect(rt->PixelRect(), c.pixels);
}

// StretchedWithMargins is 1080 - 40 by 2340 - 60 units, or 520 x 1140 pixels. Centred it would
// leave 20 units at the left and 30 at the top; the shift of (-10, 10) makes that 10 and 20, so
// pixel (5, 10). PivotOffCentre puts its bottom-right corner at (270 + 50, 585 + 50) = (320, 635),
// and 100 x 50 pixels back from there is (220, 585).
INSTANTIATE_TEST_SUITE_P(
    UiCases, UiRectTransformPlacement,
    ::testing::Values(
        AnchorCase{
            "Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {245, 560, 50, 50}},
        AnchorCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {5, 1135, 50, 25}},
        AnchorCase{"TopStrip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 0, 540, 100}},
        AnchorCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, 10}, {-40, -60}, {5, 10, 520, 1140}},
        AnchorCase{"PivotOffCentre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {1, 0},
                   {100, -100},
                   {200, 100},
                   {220, 585, 100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// RectTransform::Of replaces the object's plain transform, so a pointer taken from go->transform()
// before the call must not be used after it. The child and the local position are set first to
// show that both carry over to the replacement.
TEST(UiRectTransform, ReplacesTheTransformOfAFreshObjectSafely) {
    UiScene scene;
    GameObject* go = GameObject::Create("Panel");
    Transform* child = GameObject::Create("Child", go->transform())->transform();
    go->transform()->SetLocalPosition({10, 20, 3});
    RectTransform* rt = RectTransform::Of(go);
    // The replaced transform was still waiting for its first run; the frame must not touch it.
    scene.engine.RunFrames(2);
    EXPECT_EQ(go->transform(), rt);
    EXPECT_EQ(child->parent(), rt);
    EXPECT_EQ(rt->localPosition(), Vector3(10, 20, 3));
    // There is no parent rect to anchor to here, so the anchored position is simply x and y of the
    // local position.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(RectTransform::Of(go), rt);
}

TEST(UiRectTransform, NestedRectIsPlacedInItsParentsRect) {
    UiScene scene;
    Canvas* canvas = scene.MakeCanvas();
    RectTransform* panel =
        UiScene::MakeRect("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    RectTransform* close = UiScene::MakeRect("Close", panel, {1, 0}, {1, 0}, {-10, 10}, {100, 100});
    // 600 x 400 units are 300 x 200 pixels around the screen centre (270, 585), which puts the
    // corner at (270 - 150, 585 - 100).
    ExpectRect(panel->PixelRect(), {120, 485, 300, 200});
    // The panel's bottom-right corner is pixel (420, 685). Ten units left and up put the button's
    // corner at (415, 680), and sides of 50 pixels then begin at (365, 630).
    ExpectRect(close->PixelRect(), {365, 630, 50, 50});
    // Offsets describe the same rectangle from its corners.
    EXPECT_EQ(close->offsetMin(), Vector2(-110, 10));
    // Both offsets count from the anchor. The lower one is position minus pivot times size, -10 -
    // 1 x 100 = -110 across, and the upper one adds the size to it.
    EXPECT_EQ(close->offsetMax(), Vector2(-10, 110));
}

// Doubling both sides of the output leaves the canvas at 1080 x 2340 units and takes the scale
// from 0.5 to 1, so expected pixels equal units: 1080 - 220 = 860 for the corner and 2340 - 100 =
// 2240 for the bar.
TEST(UiRectTransform, AnchoredChildrenFollowWhenTheOutputChangesSize) {
    UiScene scene;
    Canvas* canvas = scene.MakeCanvas();
    RectTransform* corner =
        UiScene::MakeRect("Corner", canvas->transform(), {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    RectTransform* bar = UiScene::MakeFullScreen("Bar", canvas->transform());
    // Turns the full-screen rect into a strip along the bottom: the anchors span the width at y =
    // 0, and the pivot on the lower edge makes the height extend upward.
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetSizeDelta({0, 100});
    bar->SetPivot({0.5f, 0});
    bar->SetAnchoredPosition({0, 0});

    scene.renderer.Resize(1080, 2340);
    scene.engine.Frame();

    ExpectRect(corner->PixelRect(), {860, 30, 200, 100});
    ExpectRect(bar->PixelRect(), {0, 2240, 1080, 100});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-20, -30));
}

// The anchor is the canvas's bottom-left corner, so anchored units and world pixels differ by the
// scale alone: 100 x 0.5 = 50 one way, 270 / 0.5 = 540 and 585 / 0.5 = 1170 the other.
TEST(UiRectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    UiScene scene;
    Canvas* canvas = scene.MakeCanvas();
    RectTransform* a =
        UiScene::MakeRect("A", canvas->transform(), {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    // Overlay world space is the screen in pixels, y up.
    Vector3 world = a->position();
    EXPECT_NEAR(world.x, 50, 1e-3f);
    EXPECT_NEAR(world.y, 50, 1e-3f);

    a->SetPosition({270, 585, 0});  // what a tween of the world position does
    Vector2 p = a->anchoredPosition();
    EXPECT_NEAR(p.x, 540, 1e-3f);
    EXPECT_NEAR(p.y, 1170, 1e-3f);
}

TEST(UiRectTransform, ReparentingKeepsTheWorldPlacement) {
    UiScene scene;
    Canvas* canvas = scene.MakeCanvas();
    RectTransform* panel =
        UiScene::MakeRect("Panel", canvas->transform(), {0, 1}, {0, 1}, {100, -100}, {400, 400});
    RectTransform* key =
        UiScene::MakeRect("Key", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    Rect before = key->PixelRect();

    // The place on screen is kept, so the anchored position has to be worked out again against the
    // new parent.
    key->SetParent(panel);

    ExpectRect(key->PixelRect(), before);
    // From the panel's centre (top-left corner + 200, -200) to the canvas centre.
    Vector2 p = key->anchoredPosition();
    // From the canvas's top-left corner, the canvas centre is (540, -1170) and the panel's centre
    // (100 + 200, -100 - 200) = (300, -300). The key's anchor is the panel's centre, so its
    // position is the difference, (240, -870).
    EXPECT_NEAR(p.x, 540 - 300, 1e-3f);
    EXPECT_NEAR(p.y, -1170 + 300, 1e-3f);
}

TEST(UiRectTransform, CopyUnderTheSameParentKeepsItsPlacement) {
    UiScene scene;
    Canvas* canvas = scene.MakeCanvas();
    RectTransform* label =
        UiScene::MakeRect("Gain", canvas->transform(), {1, 1}, {1, 1}, {-40, -60}, {120, 60});
    GameObject* copy = Instantiate(label->gameObject(), canvas->transform());
    // The copy must have a RectTransform and not a plain Transform. The assertion ends the test
    // before a null result could be dereferenced.
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-40, -60));
    ExpectRect(rt->PixelRect(), label->PixelRect());
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int constraintCount;
    GridLayoutGroup::Axis startAxis;
    TextAnchor alignment;
    // In the cases below the first number moves the cells right and the third moves them down.
    GridLayoutGroup::Padding padding;
    Vector2 gridSize;
    std::vector<Vector2> centres;  // cell centres from the grid's top-left corner, y down
};

class UiGridLayout : public ::testing::TestWithParam<GridCase> {};

// Cells of 100 x 50 units with gaps of 10 x 20 repeat every 110 units across and 70 down; the
// expected centres build on these steps.
TEST_P(UiGridLayout, PlacesChildrenInCellsInSiblingOrder) {
    const GridCase& c = GetParam();
    UiScene scene;
    Canvas* canvas = scene.MakeCanvas();
    // With the pivot at its top-left corner, the grid keeps that corner on the canvas centre
    // whatever its size, so one origin serves all cases.
    RectTransform* area =
        UiScene::MakeRect("Grid", canvas->transform(), {0.5f, 0.5f}, {0, 1}, {0, 0}, c.gridSize);
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->constraint = c.constraint;
    grid->constraintCount = c.constraintCount;
    grid->startAxis = c.startAxis;
    grid->childAlignment = c.alignment;
    grid->padding = c.padding;
    std::vector<RectTransform*> cells;
    // One child is made per expected centre. They start at 10 x 10 units, so the 50 x 25 pixels
    // checked below show that the grid resized them to its cells.
    for (std::size_t i = 0; i < c.centres.size(); ++i)
        cells.push_back(UiScene::MakeRect("Cell", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}));

    scene.engine.Frame();

    // The grid's top-left corner is the canvas centre: pixel (270, 585), half a pixel per unit.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        Rect r = cells[i]->PixelRect();
        EXPECT_NEAR(r.width, 50, 0.01f);
        EXPECT_NEAR(r.height, 25, 0.01f);
        EXPECT_NEAR(r.center().x, 270 + c.centres[i].x / 2, 0.01f);
        EXPECT_NEAR(r.center().y, 585 + c.centres[i].y / 2, 0.01f);
    }
}

using C = GridLayoutGroup::Constraint;
using A = GridLayoutGroup::Axis;
// With padding, the first centre is (5 + 50, 7 + 25) = (55, 32). Two centred columns and two rows
// make a block of 210 x 120, which starts at (95, 90) in 400 x 300, so its first centre is (145,
// 115). The flexible grid has 340 - 5 = 335 units: three cells need 320, four would need 430. At
// the lower right, one row of 210 x 50 starts at (190, 250).
INSTANTIATE_TEST_SUITE_P(UiCases, UiGridLayout,
                         ::testing::Values(GridCase{"ThreeColumnsWithPadding",
                                                    C::FixedColumnCount,
                                                    3,
                                                    A::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {5, 0, 7, 0},
                                                    {400, 300},
                                                    {{55, 32}, {165, 32}, {275, 32}, {55, 102}, {165, 102}}},
                                           GridCase{"TwoColumnsCentred",
                                                    C::FixedColumnCount,
                                                    2,
                                                    A::Horizontal,
                                                    TextAnchor::MiddleCenter,
                                                    {},
                                                    {400, 300},
                                                    {{145, 115}, {255, 115}, {145, 185}}},
                                           GridCase{"FlexibleFitsThreeAcross",
                                                    C::Flexible,
                                                    0,
                                                    A::Horizontal,
                                                    TextAnchor::UpperLeft,
                                                    {5, 0, 7, 0},
                                                    {340, 300},
                                                    {{55, 32}, {165, 32}, {275, 32}, {55, 102}}},
                                           GridCase{"TwoRowsFilledDownFirst",
                                                    C::FixedRowCount,
                                                    2,
                                                    A::Vertical,
                                                    TextAnchor::UpperLeft,
                                                    {},
                                                    {400, 300},
                                                    {{50, 25}, {50, 95}, {160, 25}}},
                                           GridCase{"LowerRightAlignment",
                                                    C::FixedColumnCount,
                                                    2,
                                                    A::Horizontal,
                                                    TextAnchor::LowerRight,
                                                    {},
                                                    {400, 300},
                                                    {{240, 275}, {350, 275}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hidden child takes no slot, so the box gets the second cell, at x = -200 + 50 + 110 = -40.
// Had the hidden one counted, the box would be at 70.
TEST(UiGridLayout, SkipsInactiveChildrenAndCentresPlainTransforms) {
    UiScene scene;
    Canvas* canvas = scene.MakeCanvas();
    RectTransform* area =
        UiScene::MakeRect("Grid", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->constraint = C::FixedColumnCount;
    grid->constraintCount = 3;
    RectTransform* first = UiScene::MakeRect("First", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    GameObject* hidden = GameObject::Create("Hidden", area);
    hidden->SetActive(false);
    GameObject* box = GameObject::Create("Box", area);  // a world object with a plain transform
    box->transform()->SetLocalPosition({0, 0, 4});

    scene.engine.Frame();

    // Grid rect in its own space: x from -200, top at 150.
    EXPECT_EQ(first->localPosition(), Vector3(-150, 125, 0));
    // A plain transform has no rect to resize, so its origin goes to the cell's centre, and its
    // depth of 4 is kept.
    EXPECT_EQ(box->transform()->localPosition(), Vector3(-40, 125, 4));
    EXPECT_EQ(hidden->transform()->localPosition(), Vector3(0, 0, 0));
}

// The first frame runs with the grid enabled, and the box is moved by hand after the grid is
// switched off. Another layout pass would overwrite that position.
TEST(UiGridLayout, DisabledGridLeavesChildrenWhereTheyAre) {
    UiScene scene;
    Canvas* canvas = scene.MakeCanvas();
    RectTransform* area =
        UiScene::MakeRect("Grid", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    GameObject* box = GameObject::Create("Box", area);
    scene.engine.Frame();
    Vector3 placed = box->transform()->localPosition();

    grid->SetEnabled(false);
    box->transform()->SetLocalPosition({1, 2, 3});
    scene.engine.Frame();

    // Shows that the hand-set position differs from the earlier one, so the next check cannot pass
    // by coincidence.
    EXPECT_NE(placed, Vector3(1, 2, 3));
    EXPECT_EQ(box->transform()->localPosition(), Vector3(1, 2, 3));
}

}  // namespace
